// __view_set(property, view, value): writes a view property by its number in
// the older view interface and returns it as read back after the write.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script___view_set, self, other, argc, args);
    frame.line(1);
    frame.call(fn___view_set_internal, frame.arg(0), frame.arg(1), frame.arg(2));
    frame.line(2);
    return frame.ret(frame.call(fn___view_get, frame.arg(0), frame.arg(1)));
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript___view_set, self, other, argc, args);
    frame.line(1);
    Global(gv___view_set) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("__view_set", &Script);
GameGlobalScript g_file("__view_set", 10, &FileInit);

}  // namespace
