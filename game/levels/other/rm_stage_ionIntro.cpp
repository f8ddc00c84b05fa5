// rm_stage_ionIntro: Skyfall, the fall scene. The room is dim (darkness 0.3); of its
// two tribbles the first is steered by the player (iPlay 1), the second
// wanders (iPlay 0).
#include <string>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionIntro_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    return frame.ret();
}

template <int Number, int Play>
RValue Tribble(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    static const std::string name = "tsk_RoomCC_rm_stage_ionIntro_" + std::to_string(Number) + "_Create";
    ScriptFrame frame(name.c_str(), self, other, argc, args);
    frame.line(1);
    Var(self, v_iPlay) = Play;
    return frame.ret();
}

GameRoomCode g_create("rm_stage_ionIntro", &Create);
GameInstanceCode g_steered("rm_stage_ionIntro", 0, false, &Tribble<0, 1>);
GameInstanceCode g_wandering("rm_stage_ionIntro", 1, false, &Tribble<1, 0>);

}  // namespace
