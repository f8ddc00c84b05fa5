// scrDialogReset(): closes the line on screen and shows the waiting request,
// if one waits.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

// Empties global.dialog before looking at the buffer, so a waiting request reaches scr_dialog with
// the old line already gone.
RValue ScrDialogReset(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDialogReset, self, other, argc, args);
    frame.line(1);
    Global(gv_dialog) = "";
    frame.line(2);
    if (Global(gv_dialogBuffer).get() != CValue("")) {
        frame.call(fn_scr_dialog, Global(gv_dialogBuffer).get(), Global(gv_characterBuffer).get());
        // Cleared only after scr_dialog has received both values; otherwise the next reset would
        // show the same request again.
        Global(gv_dialogBuffer) = "";
        Global(gv_characterBuffer) = 0;
        frame.call(fn_scr_debug_message, "DIALOG BUFFER SHOWN");
    }
    return frame.ret();
}

GameScript g_script("scrDialogReset", &ScrDialogReset);

}  // namespace
