// rm_stats: the statistics screen. Its creation code dims the room and puts the
// menu cursor on the back button (row 24); its buttons are the back button
// and, on the Steam path of a desktop build, the leaderboards button.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stats_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rido) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_thunder) = 0;
    frame.line(4);
    Global(gv_darkness) = 0.2;
    frame.line(5);
    Global(gv_rido) = 24;
    return frame.ret();
}

RValue Back(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_RoomCC_rm_stats_0_Create, self, other, argc, args);
    frame.line(1);
    Var(self, v_back) = 1;
    Var(self, v_butid) = 6;
    Var(self, v_rid) = 24;
    return frame.ret();
}

RValue Leaderboards(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_RoomCC_rm_stats_1_Create, self, other, argc, args);
    frame.line(1);
    Var(self, v_butid) = 36;
    Var(self, v_rid) = 25;
    frame.line(2);
    CValue flags = Global(gv_console).get();
    flags += Global(gv_switch_os).get();
    // The Epic path's flag is set only by a store build; none is set here.
    if (frame.call(fn_variable_global_exists, "epicStore").truth()) flags += Global(gv_epicStore).get();
    if (flags > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

GameRoomCode g_create("rm_stats", &Create);
GameInstanceCode g_back("rm_stats", 0, false, &Back);
GameInstanceCode g_leaderboards("rm_stats", 1, false, &Leaderboards);

}  // namespace
