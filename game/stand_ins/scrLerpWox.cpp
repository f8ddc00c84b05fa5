// Stand-in for scrLerpWox(a, b, amount, snap): lerp(a, b, amount), put exactly on b
// once it is within snap of it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_lerp("lerp");
GameFunction fn_abs("abs");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrLerpWox", self, other, result, argc, argv);
    frame.line(1);
    CValue v = frame.call(fn_lerp, frame.arg(0), frame.arg(1), frame.arg(2));
    frame.line(2);
    if (frame.call(fn_abs, v - frame.arg(1)) - frame.arg(3) <= CValue(0)) v = frame.arg(1);
    return frame.ret(v);
}

GameScript g_script("scrLerpWox", &Script);

}  // namespace
