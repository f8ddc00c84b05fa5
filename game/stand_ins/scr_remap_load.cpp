// Stand-in for scr_remap_load(n): the key bindings from the controls file; no file is
// read yet, so the list of bindings is empty.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_array_create("array_create");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_remap_load", self, other, result, argc, argv);
    return frame.ret(frame.call(fn_array_create, 0));
}

GameScript g_script("scr_remap_load", &Script);

}  // namespace
