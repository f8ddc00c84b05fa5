// Stand-in for scrGetWeaponFiremode(weapon): the weapon class: 0 for ids 0, 5,
// 10; 1 for 1, 6, 11, 15; 2 for 2, 7, 12; 3 for 3, 8, 13; 4 for 4, 9, 14; -1
// for anything else.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrGetWeaponFiremode", self, other, result, argc, argv);
    frame.line(1);
    for (int32_t id = 0; id <= 14; ++id)
        if (frame.arg(0) == CValue(id)) return frame.ret(CValue(id % 5));
    if (frame.arg(0) == CValue(15)) return frame.ret(CValue(1));
    return frame.ret(CValue(-1));
}

GameScript g_script("scrGetWeaponFiremode", &Script);

}  // namespace
