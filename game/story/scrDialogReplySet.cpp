// scrDialogReplySet(reply): records a chosen reply in the reply memory, a
// ring of nine slots behind the write cursor in element 0; returns the slot.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

RValue ScrDialogReplySet(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDialogReplySet, self, other, argc, args);
    frame.line(1);
    if (Global(gv_replyStore)[0] == CValue(0)) Global(gv_replyStore)[0] = 1;
    frame.line(2);
    const CValue slot = Global(gv_replyStore)[0];
    Global(gv_replyStore)[slot.toInt()] = frame.arg(0);
    frame.call(fn_scr_debug_message, "REPLY STORED");
    frame.line(3);
    if (slot < CValue(9)) {
        Global(gv_replyStore)[0] = slot + CValue(1);
    } else {
        Global(gv_replyStore)[0] = 1;
    }
    return frame.ret(slot);
}

GameScript g_script("scrDialogReplySet", &ScrDialogReplySet);

}  // namespace
