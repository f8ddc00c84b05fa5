// scrDialogReplyGet(reply): the highest slot of the reply memory that holds
// the reply, 0 when none does.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

RValue ScrDialogReplyGet(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDialogReplyGet, self, other, argc, args);
    frame.line(1);
    int32_t found = 0;
    frame.line(2);
    const CValue store = Global(gv_replyStore).get();
    for (int32_t slot = 1; slot <= 9; ++slot) {
        if (store[slot] == frame.arg(0)) found = slot;
    }
    return frame.ret(found);
}

GameScript g_script("scrDialogReplyGet", &ScrDialogReplyGet);

}  // namespace
