// rm_leaderboards: the leaderboards. Its creation code dims the room and puts the menu
// cursor on the back button (row 1); the other placed instance is the hint
// of the key that turns the board.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_leaderboards_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rido) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_thunder) = 0;
    frame.line(4);
    Global(gv_darkness) = 0.2;
    frame.line(5);
    Global(gv_rido) = 1;
    return frame.ret();
}

RValue Back(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_RoomCC_rm_leaderboards_0_Create, self, other, argc, args);
    frame.line(1);
    Var(self, v_back) = 1;
    Var(self, v_butid) = 6;
    Var(self, v_rid) = 1;
    return frame.ret();
}

RValue Hint(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_RoomCC_rm_leaderboards_1_Create, self, other, argc, args);
    frame.line(1);
    Var(self, v_keytype) = 3;
    Var(self, v_kbtype) = 3;
    return frame.ret();
}

GameRoomCode g_create("rm_leaderboards", &Create);
GameInstanceCode g_back("rm_leaderboards", 0, false, &Back);
GameInstanceCode g_hint("rm_leaderboards", 1, false, &Hint);

}  // namespace
