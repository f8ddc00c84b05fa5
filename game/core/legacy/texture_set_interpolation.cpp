// texture_set_interpolation(on): the older name of gpu_set_texfilter.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Passes its flag to gpu_set_texfilter and returns no value of its own. The filter is GPU state,
// so it holds for textures drawn afterwards until it is switched again.
RValue TextureSetInterpolation(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_texture_set_interpolation, self, other, argc, args);
    frame.line(1);
    frame.call(fn_gpu_set_texfilter, frame.arg(0));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_texture_set_interpolation, self, other, argc, args);
    frame.line(1);
    // Runs as part of the top-level code and wraps the same function that g_script is given.
    Global(gv_texture_set_interpolation) = Method_New(&TextureSetInterpolation);
    return frame.ret();
}

GameScript g_script("texture_set_interpolation", &TextureSetInterpolation);
GameGlobalScript g_file("texture_set_interpolation", 10, &FileInit);

}  // namespace
