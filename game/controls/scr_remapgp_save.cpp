// scr_remapgp_save(): writes the caller's gamepad bindings (actions 1 to 7)
// into "controlsx.ini" section "keys", keeping every other key of the file.
// Runs as the controller.
#include "engine/code/script_api.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"
#include "game/controls/binding_table.h"
#include "game/save/save_close.h"

namespace {

using namespace control_bindings;

RValue ScrRemapgpSave(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_remapgp_save, self, other, argc, args);
    frame.line(1);
    frame.call(fn_scr_ini_xopen, "controlsx.ini");
    frame.line(2);
    Bindings_Write(frame, kGamepad, Var(self, v_rgp).get());
    frame.line(3);
    save::CloseWritten(frame, save::kControlsFailedText);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_remapgp_save, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_remapgp_save) = Method_New(&ScrRemapgpSave);
    return frame.ret();
}

GameScript g_script("scr_remapgp_save", &ScrRemapgpSave);
GameGlobalScript g_file("scr_remapgp_save", 10, &FileInit);

}  // namespace
