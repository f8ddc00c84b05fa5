// rm_outro2: the second ending screen. Its creation code dims the room, puts the
// menu cursor on the slot in use and passes event 6 to the analytics hook.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_outro2_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rido) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_thunder) = 0;
    frame.line(4);
    Global(gv_darkness) = 0.2;
    frame.line(5);
    Global(gv_rido) = Global(gv_saveslot).get();
    frame.line(6);
    frame.call(fn_scr_analytics, 6);
    return frame.ret();
}

GameRoomCode g_create("rm_outro2", &Create);

}  // namespace
