// scr_remap_save(): writes the caller's keyboard bindings (actions 1 to 20)
// into "controlsx.ini" section "keys", keeping every other key of the file,
// then sets row 0 of the caller's rem to no binding. Runs as the controller.
#include "engine/code/script_api.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"
#include "game/controls/binding_table.h"
#include "game/save/save_close.h"

namespace {

using namespace control_bindings;

RValue ScrRemapSave(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_remap_save, self, other, argc, args);
    frame.line(1);
    frame.call(fn_scr_ini_xopen, "controlsx.ini");
    frame.line(2);
    Bindings_Write(frame, kKeyboard, Var(self, v_rem).get());
    frame.line(3);
    save::CloseWritten(frame, save::kControlsFailedText);
    frame.line(4);
    Var(self, v_rem)[0] = Bindings_NoneRow();
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_remap_save, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_remap_save) = Method_New(&ScrRemapSave);
    return frame.ret();
}

GameScript g_script("scr_remap_save", &ScrRemapSave);
GameGlobalScript g_file("scr_remap_save", 10, &FileInit);

}  // namespace
