// Stand-in for scr_control_screenshake(): lets the screen shake fade (0.1 a
// step above 2, then 0.02 while above 0, else 0; in room 79 it stops below
// 0.1); no flash.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_screenshake("screenshake");
const BuiltinName b_room("room");

constexpr int kCalmRoom = 79;

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_control_screenshake", self, other, result, argc, argv);
    double shake = Global(v_screenshake).get().real();
    if (shake > 2) shake -= 0.1;
    if (shake > 0)
        shake -= 0.02;
    else
        shake = 0;
    if (Builtin(self, b_room).get() == CValue(kCalmRoom) && shake < 0.1) shake = 0;
    Global(v_screenshake) = shake;
    return frame.ret();
}

GameScript g_script("scr_control_screenshake", &Script);

}  // namespace
