// Stand-in for scrGetWeaponStat(weapon id): the stat index of a weapon by its
// class: 1 melee and shotgun, 2 blaster, 3 lance, 4 charger, else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrGetWeaponStat", self, other, result, argc, argv);
    frame.line(1);
    static const int kStat[16] = {1, 2, 3, 4, 1, 1, 2, 3, 4, 1, 1, 2, 3, 4, 1, 2};
    const CValue& id = frame.arg(0);
    for (int i = 0; i < 16; ++i)
        if (id == CValue(i)) return frame.ret(kStat[i]);
    return frame.ret(0);
}

GameScript g_script("scrGetWeaponStat", &Script);

}  // namespace
