// __init_background(): a compatibility initialiser of the older interface; it does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Returns the frame's default result without touching any background, layer or argument, so
// callers must not expect it to set anything up.
RValue InitBackground(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script___init_background, self, other, argc, args);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript___init_background, self, other, argc, args);
    frame.line(1);
    // The global holds the script as a method value, made from the same function that g_script is
    // given below.
    Global(gv___init_background) = Method_New(&InitBackground);
    return frame.ret();
}

GameScript g_script("__init_background", &InitBackground);
GameGlobalScript g_file("__init_background", 10, &FileInit);

}  // namespace
