// d3d_set_fog(enable, colour, start, end): the older name of gpu_set_fog.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Forwards its four arguments in the same order to gpu_set_fog and returns no value of its own.
// Fog is GPU state, so it stays in force for later drawing until it is set again.
RValue D3dSetFog(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_d3d_set_fog, self, other, argc, args);
    frame.line(1);
    frame.call(fn_gpu_set_fog, frame.arg(0), frame.arg(1), frame.arg(2), frame.arg(3));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_d3d_set_fog, self, other, argc, args);
    frame.line(1);
    // Makes the script available as a method value in the global.
    Global(gv_d3d_set_fog) = Method_New(&D3dSetFog);
    return frame.ret();
}

GameScript g_script("d3d_set_fog", &D3dSetFog);
GameGlobalScript g_file("d3d_set_fog", 10, &FileInit);

}  // namespace
