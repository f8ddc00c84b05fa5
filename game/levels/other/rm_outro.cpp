// rm_outro: the first ending screen. Its creation code dims the room, puts the
// menu cursor on the slot in use and passes event 6 to the analytics hook;
// its two figures go while the home-run skip is on.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_outro_Create, self, other, argc, args);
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

template <int Number>
RValue Figure(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    static const char* const kNames[] = {"tsk_RoomCC_rm_outro_0_Create", "tsk_RoomCC_rm_outro_1_Create"};
    ScriptFrame frame(kNames[Number], self, other, argc, args);
    frame.line(1);
    if (Global(gv_homerun_skip).get() > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

GameRoomCode g_create("rm_outro", &Create);
GameInstanceCode g_figure0("rm_outro", 0, false, &Figure<0>);
GameInstanceCode g_figure1("rm_outro", 1, false, &Figure<1>);

}  // namespace
