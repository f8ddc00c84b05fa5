// rm_credits: the credits. Its creation code dims the room, puts the menu cursor on
// no row and clears a dialogue.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_credits_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rido) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_thunder) = 0;
    frame.line(4);
    Global(gv_darkness) = 0.4;
    frame.line(5);
    Global(gv_dialog) = "";
    return frame.ret();
}

GameRoomCode g_create("rm_credits", &Create);

}  // namespace
