// scr_dialog(text, speaker): asks for a line of speech. With no line on
// screen the line is shown at once; otherwise it waits in the single waiting
// slot, replacing any request that waited there.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

RValue ScrDialog(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_dialog, self, other, argc, args);
    const CValue& text = frame.arg(0);
    const CValue& speaker = frame.arg(1);
    frame.line(1);
    if (Global(gv_dialog).get() != CValue("")) {
        frame.line(2);
        Global(gv_dialogBuffer) = text;
        Global(gv_characterBuffer) = speaker;
        frame.call(fn_scr_debug_message, "DIALOG BUFFERED");
        return frame.ret();
    }
    frame.line(3);
    Global(gv_dialog) = text;
    Global(gv_character) = speaker;
    frame.call(fn_scr_debug_message, "DIALOG STARTED");
    return frame.ret();
}

GameScript g_script("scr_dialog", &ScrDialog);

}  // namespace
