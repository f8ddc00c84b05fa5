// rm_saveslot: the save-slot screen. Its creation code puts the menu cursor on
// the card of the current slot (and continues that slot when the start asked);
// the four cards' creation code gives each its slot number (vav 1 to 4).
#include <string>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/start_slot.h"

namespace {

GameVariable v_rido("rido");
GameVariable v_saveslot("saveslot");
GameVariable v_vav("vav");

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_saveslot_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_rido) = Global(v_saveslot).get();
    StartSlot_Continue(frame);
    return frame.ret();
}

template <int Slot>
RValue* Card(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    static const std::string name = "tsk_RoomCC_rm_saveslot_" + std::to_string(Slot) + "_Create";
    ScriptFrame frame(name.c_str(), self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_vav) = Slot;
    return frame.ret();
}

GameRoomCode g_create("rm_saveslot", &Create);
GameInstanceCode g_card1("rm_saveslot", 1, false, &Card<1>);
GameInstanceCode g_card2("rm_saveslot", 2, false, &Card<2>);
GameInstanceCode g_card3("rm_saveslot", 3, false, &Card<3>);
GameInstanceCode g_card4("rm_saveslot", 4, false, &Card<4>);

}  // namespace
