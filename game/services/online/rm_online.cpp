// rm_online: the online lobby. The creation code of its placed instances
// makes the first button the HOST button and gives each digit cell its
// position in the address and port.
#include <string>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/online/folder_names.h"

namespace {

RValue Host(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_RoomCC_rm_online_0_Create, self, other, argc, args);
    frame.line(1);
    Var(self, v_butId) = 1;
    return frame.ret();
}

// The cell of instance code n + 1 shows position n.
template <int32_t N>
RValue Cell(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    static const std::string name = "tsk_RoomCC_rm_online_" + std::to_string(N + 1) + "_Create";
    ScriptFrame frame(name.c_str(), self, other, argc, args);
    frame.line(1);
    Var(self, v_myId) = N;
    return frame.ret();
}

GameInstanceCode g_host("rm_online", 0, false, &Host);
GameInstanceCode g_cell0("rm_online", 1, false, &Cell<0>);
GameInstanceCode g_cell1("rm_online", 2, false, &Cell<1>);
GameInstanceCode g_cell2("rm_online", 3, false, &Cell<2>);
GameInstanceCode g_cell3("rm_online", 4, false, &Cell<3>);
GameInstanceCode g_cell4("rm_online", 5, false, &Cell<4>);
GameInstanceCode g_cell5("rm_online", 6, false, &Cell<5>);
GameInstanceCode g_cell6("rm_online", 7, false, &Cell<6>);
GameInstanceCode g_cell7("rm_online", 8, false, &Cell<7>);
GameInstanceCode g_cell8("rm_online", 9, false, &Cell<8>);
GameInstanceCode g_cell9("rm_online", 10, false, &Cell<9>);
GameInstanceCode g_cell10("rm_online", 11, false, &Cell<10>);
GameInstanceCode g_cell11("rm_online", 12, false, &Cell<11>);
GameInstanceCode g_cell12("rm_online", 13, false, &Cell<12>);
GameInstanceCode g_cell13("rm_online", 14, false, &Cell<13>);
GameInstanceCode g_cell14("rm_online", 15, false, &Cell<14>);
GameInstanceCode g_cell15("rm_online", 16, false, &Cell<15>);
GameInstanceCode g_cell16("rm_online", 17, false, &Cell<16>);

}  // namespace
