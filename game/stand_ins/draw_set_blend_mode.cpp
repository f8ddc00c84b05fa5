// Stand-in for draw_set_blend_mode(mode): the older drawing interface's blend
// mode, passed on to gpu_set_blendmode (0 normal, 3 subtract).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_gpu_set_blendmode("gpu_set_blendmode");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_draw_set_blend_mode", self, other, result, argc, argv);
    frame.line(1);
    frame.call(fn_gpu_set_blendmode, frame.arg(0));
    return frame.ret();
}

GameScript g_script("draw_set_blend_mode", &Script);

}  // namespace
