// rm_stage_bossroom: Energy Hub. The room code clears the darkness; the
// instance codes link the nine energy stations (terminal, readout and unlock
// lights, one light of each station lit the other way round), the portal
// terminal with the door to Dronetek HQ, the key insert with its door, the
// lifts, the exits and the arrival of the way the player came, the local
// teleporters' targets, the scan spots, the cycling lasers, the note and the
// patrolling walker.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_bossroom";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_bossroom_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    return frame.ret();
}

// The lifts: one-way platforms running up and down, starting the given way.
UNIT_T(Lift, int32_t Direction) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_platform) = 1;
    frame.line(2);
    Var(self, v_mo_dist_max) = 144;
    frame.line(3);
    Var(self, v_dir) = Direction;
    frame.line(4);
    Var(self, v_bottom) = 1;
    frame.line(5);
    Var(self, v_move) = 2;
    return frame.ret();
}

// The arrival from Dronetek HQ.
UNIT(16) {
    FRAME(16);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_emperor)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The hint at the key insert, while the player has no power core.
UNIT(60) {
    FRAME(60);
    frame.line(1);
    if (Global(gv_player_key).get() == CValue(0)) {
        frame.line(2);
        Var(self, v_trigid) = 63;
    } else {
        frame.line(4);
        frame.call(fn_instance_destroy);
    }
    return frame.ret();
}

// The arrival for every way in but Dronetek HQ.
UNIT(62) {
    FRAME(62);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_emperor)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(65) {
    FRAME(65);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(64);
    return frame.ret();
}

template <int32_t Direction, int32_t... Numbers>
void RegisterLifts() {
    (GameInstanceCode(kRoom, Numbers, false, &Lift<Numbers, Direction>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        // The energy links: terminals, lights and the key insert's door.
        // The lights lit the other way round, one for each station.
        // The readouts.
        RegisterLifts<-1, 7, 12, 13, 57>();
        RegisterLifts<1, 8, 9, 10, 11, 56>();
        GameInstanceCode(kRoom, 16, false, &Code16);
        GameInstanceCode(kRoom, 62, false, &Code62);
        Units::RegisterSetTwo<v_tarx, 1070, v_tary, 616, 58>();
        Units::RegisterSetTwo<v_tarx, 1170, v_tary, 616, 66>();
        Units::RegisterSetTwo<v_tarx, 678, v_tary, 278, 67>();
        GameInstanceCode(kRoom, 60, false, &Code60);
        GameInstanceCode(kRoom, 65, false, &Code65);
    }
};
const Registration g_registration;

}  // namespace
