// rm_saveslot: the save-slot screen. Its creation code dims the room, puts
// the menu cursor on the slot in use and clears the player's poison and
// burn, the stored dialogue replies and column 1 of inventory rows 1-123;
// the placed instances are the back button, the four slot cards and the
// delete button.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_saveslot_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rido) = 0;
    Global(gv_rain) = 0;
    Global(gv_thunder) = 0;
    Global(gv_darkness) = 0.2;
    frame.line(2);
    Global(gv_rido) = Global(gv_saveslot).get();
    frame.line(3);
    Global(gv_player_poison) = 0;
    Global(gv_player_burn) = 0;
    frame.line(4);
    for (int32_t i = 9; i >= 0; --i) Global(gv_replyStore)[i] = 0;
    frame.line(5);
    CValue i = 123;
    while (i > CValue(0)) {
        frame.line(6);
        CValue row = Global(gv_invdata)[i.toInt()].get();
        row[1] = 0;
        Global(gv_invdata)[i.toInt()] = row;
        frame.line(7);
        i -= 1;
    }
    return frame.ret();
}

RValue Back(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_RoomCC_rm_saveslot_0_Create, self, other, argc, args);
    frame.line(1);
    Var(self, v_back) = 1;
    Var(self, v_butid) = 6;
    Var(self, v_rid) = 5;
    return frame.ret();
}

template <int Slot>
RValue Card(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    static const char* const kNames[] = {"", "tsk_RoomCC_rm_saveslot_1_Create", "tsk_RoomCC_rm_saveslot_2_Create",
                                         "tsk_RoomCC_rm_saveslot_3_Create", "tsk_RoomCC_rm_saveslot_4_Create"};
    ScriptFrame frame(kNames[Slot], self, other, argc, args);
    frame.line(1);
    Var(self, v_vav) = Slot;
    return frame.ret();
}

RValue Delete(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_RoomCC_rm_saveslot_5_Create, self, other, argc, args);
    frame.line(1);
    Var(self, v_butid) = 8;
    Var(self, v_rid) = 6;
    return frame.ret();
}

GameRoomCode g_create("rm_saveslot", &Create);
GameInstanceCode g_back("rm_saveslot", 0, false, &Back);
GameInstanceCode g_card1("rm_saveslot", 1, false, &Card<1>);
GameInstanceCode g_card2("rm_saveslot", 2, false, &Card<2>);
GameInstanceCode g_card3("rm_saveslot", 3, false, &Card<3>);
GameInstanceCode g_card4("rm_saveslot", 4, false, &Card<4>);
GameInstanceCode g_delete("rm_saveslot", 5, false, &Delete);

}  // namespace
