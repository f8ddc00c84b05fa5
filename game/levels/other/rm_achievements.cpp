// rm_achievements: the achievement list. Its creation code dims the room and
// puts the list cursor on the first entry; each entry's pre-creation code gives
// it its starting frame, which is its achievement; the back button is row 24.
#include <string>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_achievements_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rido) = 0;
    Global(gv_rain) = 0;
    Global(gv_thunder) = 0;
    Global(gv_darkness) = 0.2;
    frame.line(2);
    Global(gv_rido) = 1;
    return frame.ret();
}

RValue Back(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_RoomCC_rm_achievements_0_Create, self, other, argc, args);
    frame.line(1);
    Var(self, v_back) = 1;
    Var(self, v_butid) = 6;
    Var(self, v_rid) = 24;
    return frame.ret();
}

// Entry n starts at frame n.
template <int32_t N>
RValue Entry(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    static const std::string name = "tsk_RoomCC_rm_achievements_" + std::to_string(N) + "_PreCreate";
    ScriptFrame frame(name.c_str(), self, other, argc, args);
    frame.line(1);
    Builtin(self, b_image_index) = N;
    return frame.ret();
}

GameRoomCode g_create("rm_achievements", &Create);
GameInstanceCode g_back("rm_achievements", 0, false, &Back);
#define ENTRY(n) GameInstanceCode g_entry##n("rm_achievements", n, true, &Entry<n>);
ENTRY(1) ENTRY(2) ENTRY(3) ENTRY(4) ENTRY(5) ENTRY(6) ENTRY(7) ENTRY(8) ENTRY(9) ENTRY(10) ENTRY(11) ENTRY(12)
ENTRY(13) ENTRY(14) ENTRY(15) ENTRY(16) ENTRY(17) ENTRY(18) ENTRY(19) ENTRY(20) ENTRY(21) ENTRY(22) ENTRY(23)
#undef ENTRY

}  // namespace
