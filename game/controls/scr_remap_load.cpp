// scr_remap_load(reset): a new keyboard bindings table, 21 rows of two codes:
// the defaults when reset is true, else "controlsx.ini" section "keys" with
// the defaults standing in for every key the file lacks. Loading never writes.
#include "engine/code/script_api.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"
#include "game/controls/binding_table.h"

namespace {

using namespace control_bindings;

RValue ScrRemapLoad(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_remap_load, self, other, argc, args);
    return frame.ret(Bindings_Load(frame, kKeyboard, frame.arg(0) == CValue(true)));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_remap_load, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_remap_load) = Method_New(&ScrRemapLoad);
    return frame.ret();
}

GameScript g_script("scr_remap_load", &ScrRemapLoad);
GameGlobalScript g_file("scr_remap_load", 10, &FileInit);

}  // namespace
