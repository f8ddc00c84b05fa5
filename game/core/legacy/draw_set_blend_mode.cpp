// draw_set_blend_mode(mode): the older name of gpu_set_blendmode.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Forwards the mode to gpu_set_blendmode and returns no value of its own. The mode is GPU state,
// so it affects all later drawing until a caller sets another one.
RValue DrawSetBlendMode(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_draw_set_blend_mode, self, other, argc, args);
    frame.line(1);
    frame.call(fn_gpu_set_blendmode, frame.arg(0));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_draw_set_blend_mode, self, other, argc, args);
    frame.line(1);
    // The method and g_script below share one function.
    Global(gv_draw_set_blend_mode) = Method_New(&DrawSetBlendMode);
    return frame.ret();
}

GameScript g_script("draw_set_blend_mode", &DrawSetBlendMode);
GameGlobalScript g_file("draw_set_blend_mode", 10, &FileInit);

}  // namespace
