// Stand-in for scr_create_depth(x, y, depth, object): instance_create_depth with these
// arguments; returns the new instance.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_instance_create_depth("instance_create_depth");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_create_depth", self, other, result, argc, argv);
    frame.line(1);
    return frame.ret(frame.call(fn_instance_create_depth, frame.arg(0), frame.arg(1), frame.arg(2), frame.arg(3)));
}

GameScript g_script("scr_create_depth", &Script);

}  // namespace
