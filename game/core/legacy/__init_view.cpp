// __init_view(): a compatibility initialiser of the older interface; it does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Leaves views and cameras as they are and returns the frame's default result; the view scripts
// here do not depend on it having run.
RValue InitView(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script___init_view, self, other, argc, args);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript___init_view, self, other, argc, args);
    frame.line(1);
    // Runs with the file's top-level code, so the global has this method only after that point.
    Global(gv___init_view) = Method_New(&InitView);
    return frame.ret();
}

GameScript g_script("__init_view", &InitView);
GameGlobalScript g_file("__init_view", 10, &FileInit);

}  // namespace
