// object_get_depth(object): every object's depth is 0 now that depths
// belong to layers.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Returns the constant 0 without reading its argument, so a missing object gives 0 as well and the
// result says nothing about whether the object exists.
RValue ObjectGetDepth(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_object_get_depth, self, other, argc, args);
    frame.line(1);
    return frame.ret(CValue(0));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_object_get_depth, self, other, argc, args);
    frame.line(1);
    // The global receives the script as a method value.
    Global(gv_object_get_depth) = Method_New(&ObjectGetDepth);
    return frame.ret();
}

GameScript g_script("object_get_depth", &ObjectGetDepth);
GameGlobalScript g_file("object_get_depth", 10, &FileInit);

}  // namespace
