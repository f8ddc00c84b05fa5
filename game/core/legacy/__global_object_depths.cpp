// __global_object_depths(): a compatibility initialiser of the older interface; it does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Opens its script frame and returns the frame's default result, reading no argument and changing
// no game state, so calls to it can stay in place at no cost to the game.
RValue GlobalObjectDepths(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script___global_object_depths, self, other, argc, args);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript___global_object_depths, self, other, argc, args);
    frame.line(1);
    Global(gv___global_object_depths) = Method_New(&GlobalObjectDepths);
    return frame.ret();
}

// Both objects carry the same name string, but the first is given the script and the second the
// top-level code.
GameScript g_script("__global_object_depths", &GlobalObjectDepths);
GameGlobalScript g_file("__global_object_depths", 10, &FileInit);

}  // namespace
