// rm_stage_starthide: the Flux Booster, the Clone Center's side room where the
// mode switches pick global.noob. The instance codes link the exit back, the
// lever and door of unlock 1, the hard-mode-only enemies, the loot, the
// trader's stock and the values of the switches and lamps.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

GameVariable v_destination("destination");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_lid1("lid1");
GameVariable v_lid2("lid2");
GameVariable v_lid3("lid3");
GameVariable v_lid4("lid4");

constexpr char kRoom[] = "rm_stage_starthide";

// The room sets no weather: the rain of the room the player came from goes on.
RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_starthide_Create", self, other, argc, args);
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_start;
    return frame.ret();
}

UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_lid) = 2;
    Var(self, v_myid) = 13;
    return frame.ret();
}

UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_lid1) = 3;
    Var(self, v_lid2) = 4;
    Var(self, v_lid3) = 5;
    Var(self, v_lid4) = 6;
    return frame.ret();
}

// A vertical run 128 px down from the placed position, then hard mode only.
UNIT(7) {
    FRAME(7);
    frame.line(1);
    StageCode_PathPoints(frame, {{0, 0}, {0, 128}});
    frame.line(6);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 4, false, &Code4);
        GameInstanceCode(kRoom, 5, false, &Code5);
        GameInstanceCode(kRoom, 7, false, &Code7);
    }
};
const Registration g_registration;

}  // namespace
