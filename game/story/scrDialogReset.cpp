// scrDialogReset(): closes the line on screen and shows the waiting request,
// if one waits.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/script_names.h"

namespace {

GameVariable v_dialog("dialog");
GameVariable v_dialogBuffer("dialogBuffer");
GameVariable v_characterBuffer("characterBuffer");

RValue* ScrDialogReset(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrDialogReset", self, other, result, argc, argv);
    frame.line(1);
    Global(v_dialog) = "";
    frame.line(2);
    if (Global(v_dialogBuffer).get() != CValue("")) {
        frame.call(fn_scr_dialog, Global(v_dialogBuffer).get(), Global(v_characterBuffer).get());
        Global(v_dialogBuffer) = "";
        Global(v_characterBuffer) = 0;
        frame.call(fn_scr_debug_message, "DIALOG BUFFER SHOWN");
    }
    return frame.ret();
}

GameScript g_script("scrDialogReset", &ScrDialogReset);

}  // namespace
