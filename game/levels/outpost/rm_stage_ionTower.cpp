// rm_stage_ionTower: Moontrap, the moon tower between Moon Portal and the Orbit
// Lift. The room code clears the darkness and the rain; the instance codes keep
// one arrival by the room the player comes from, give the two exits their rooms
// and set the big chest, the standing catapult pads, the flyer spawner, the
// terminal, the cycling lasers, the one-way platforms, the teleporter pair and
// the four link groups (levers, doors, the laser gate and the key panel).
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/global_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/script_names.h"

namespace {

GameVariable v_unlockid("unlockid");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_keyReq("keyReq");
GameVariable v_harvesterReq("harvesterReq");

constexpr char kRoom[] = "rm_stage_ionTower";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_ionTower_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// The arrival for every way in but the Orbit Lift.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionLiftMoon});
    return frame.ret();
}

// The arrival from the Orbit Lift.
UNIT(7) {
    FRAME(7);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionLiftMoon});
    return frame.ret();
}

// The key panel of link 3: three keys and three harvesters online.
UNIT(36) {
    FRAME(36);
    frame.line(1);
    Var(self, v_keyReq) = 3;
    Var(self, v_unlockid) = 3;
    Var(self, v_harvesterReq) = 3;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 7, false, &Code7);
        Units::RegisterSetTwoOnOneLine<v_tarx, 2300, v_tary, 400, 26>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 2000, v_tary, 1104, 28>();
        GameInstanceCode(kRoom, 36, false, &Code36);
    }
};
const Registration g_registration;

}  // namespace
