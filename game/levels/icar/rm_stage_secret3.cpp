// rm_stage_secret3: the Rooftop over the Frozen Lab, a tower of ledges climbed
// on sliding catapult pads. The room code clears the darkness; the instance
// codes give the way down its room, set the pads' tracks, the breakable
// blocks and the two teleporters' targets, and fill the chests.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_secret3";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_secret3_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    return frame.ret();
}

// The sliding catapult pads: 128 px out to the side given, and back.
template <int32_t Number, int32_t Dir>
TEMPLATE_UNIT(Pad) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_moveDir) = Dir;
    Var(self, v_moveDist) = 128;
    return frame.ret();
}

TEMPLATE_UNIT(Code0) {
    FRAME(0);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_sky;
    return frame.ret();
}

TEMPLATE_UNIT(Code27) {
    FRAME(27);
    frame.line(1);
    Var(self, v_lid) = 4;
    Var(self, v_myid) = 27;
    Var(self, v_myStrength) = 3;
    return frame.ret();
}

template <int32_t Dir, int32_t... Numbers>
void RegisterPads() {
    (GameInstanceCode(kRoom, Numbers, false, &Pad<Numbers, Dir>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        RegisterPads<1, 2, 3, 4, 18, 19, 21, 22>();
        RegisterPads<-1, 11, 12, 13, 14, 15, 17, 20>();
        GameInstanceCode(kRoom, 27, false, &Code27);
    }
};
const Registration g_registration;

}  // namespace
