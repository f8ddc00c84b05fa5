// __background_get(property, slot): a property of an older-interface
// background slot, read from the slot's compatibility layer (created when
// the slot has none).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script___background_get, self, other, argc, args);
    frame.line(1);
    const CValue record = frame.call(fn___background_get_element, frame.arg(1));
    frame.line(2);
    return frame.ret(frame.call(fn___background_get_internal, frame.arg(0), frame.arg(1), record));
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript___background_get, self, other, argc, args);
    frame.line(1);
    Global(gv___background_get) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("__background_get", &Script);
GameGlobalScript g_file("__background_get", 10, &FileInit);

}  // namespace
