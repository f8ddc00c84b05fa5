// Stand-in for texture_set_interpolation(flag): sets the texture filter with gpu_set_texfilter.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

// Registers a script that hands its first argument unchanged to gpu_set_texfilter; it keeps no
// state and sets no result value of its own before returning the frame's result.
GameFunction fn_gpu_set_texfilter("gpu_set_texfilter");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_texture_set_interpolation", self, other, result, argc, argv);
    frame.line(1);
    frame.call(fn_gpu_set_texfilter, frame.arg(0));
    return frame.ret();
}

GameScript g_script("texture_set_interpolation", &Script);

}  // namespace
