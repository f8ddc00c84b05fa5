// scrGetWeaponSpecial(weapon id): the weapon's special code: 1 for weapon 1; 2
// for 4, 6, 9, 14 (three-shot fans); 3 for the melee weapons 0, 5, 10; 4 for 11;
// 5 for 7; 6 for 8; 0 for every other id.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetWeaponSpecial, self, other, argc, args);
    frame.line(1);
    static constexpr int32_t kSpecial[16] = {3, 1, 0, 0, 2, 3, 2, 5, 6, 2, 3, 4, 0, 0, 2, 0};
    const CValue& id = frame.arg(0);
    for (int32_t weapon = 0; weapon < 16; ++weapon)
        if (id == CValue(weapon)) return frame.ret(CValue(kSpecial[weapon]));
    return frame.ret(CValue(0));
}

GameScript g_script("scrGetWeaponSpecial", &Script);

}  // namespace
