// scrGetWeaponStat(weapon id): the stat that scales a weapon's damage: 1 for the
// melee and shotgun classes, 2 blaster, 3 lance, 4 charger, else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetWeaponStat, self, other, argc, args);
    frame.line(1);
    const CValue weaponClass = frame.call(fn_scrGetWeaponFiremode, frame.arg(0));
    frame.line(2);
    static constexpr int32_t kStatOfClass[5] = {1, 2, 3, 4, 1};
    for (int32_t c = 0; c < 5; ++c)
        if (weaponClass == CValue(c)) return frame.ret(CValue(kStatOfClass[c]));
    return frame.ret(CValue(0));
}

GameScript g_script("scrGetWeaponStat", &Script);

}  // namespace
