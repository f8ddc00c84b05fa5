// scrGetWeaponFiremode(weapon id): the weapon class: 0 melee (0, 5, 10), 1
// blaster (1, 6, 11, 15), 2 lance (2, 7, 12), 3 charger (3, 8, 13), 4 shotgun
// (4, 9, 14); -1 for anything else.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

// Compares the id by value instead of converting it, so a fraction such as 7.5 matches nothing and
// gives -1.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetWeaponFiremode, self, other, argc, args);
    frame.line(1);
    const CValue& id = frame.arg(0);
    // Classes repeat every five ids: weapon 7 gives 7 % 5 = 2.
    for (int32_t weapon = 0; weapon <= 14; ++weapon)
        if (id == CValue(weapon)) return frame.ret(CValue(weapon % 5));
    frame.line(6);
    // Kept out of the loop because 15 % 5 would give class 0.
    if (id == CValue(15)) return frame.ret(CValue(1));
    return frame.ret(CValue(-1));
}

GameScript g_script("scrGetWeaponFiremode", &Script);

}  // namespace
