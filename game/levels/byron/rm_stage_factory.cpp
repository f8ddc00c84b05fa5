// rm_stage_factory: Core Factory between Excavation, Ring of Fire and Kernel EX.
// The room code darkens the room and clears rain and snow; the instance codes keep
// one arrival by whether the player comes from Ring of Fire or Kernel EX, give the
// exits their rooms, tie the switches, levers, buttons, plates, doors, barriers and
// hatches to the stage's fifteen locks, number the terminals and the uplink counter,
// mark the one-way blocks, set the lift, the catapult pads, the hammers and cabins,
// the loot and the sale stand, aim the teleporters, give the walkers their patrol
// points and set the floor's reflection and the switching laser.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_factory";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_factory_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.6;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// Codes 9 and 10: the cabins' pictures.
template <int32_t Number, int32_t Frame>
RValue CabinPicture(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Builtin(self, b_image_index) = Frame;
    return frame.ret();
}

// Codes 87 to 107 (90 aside) and 118: the walkers' patrol point, from their own place.
template <int32_t Number, int32_t Offset>
RValue Waypoint(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(Offset);
    return frame.ret();
}

// Code 0: the arrival from anywhere but Ring of Fire and Kernel EX.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionByBoss, rm::rm_stage_vrxb});
    return frame.ret();
}

UNIT(8) {
    FRAME(8);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionByBoss, rm::rm_stage_vrxb});
    return frame.ret();
}

// The lift, going up 152 and back.
UNIT(13) {
    FRAME(13);
    frame.line(1);
    Var(self, v_wait) = 1;
    Var(self, v_mo_dist_max) = 152;
    Var(self, v_dir) = -1;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 2;
    return frame.ret();
}

// A walker of the harder modes; its patrol point is set whether or not it stays.
UNIT(90) {
    FRAME(90);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    frame.line(2);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() - CValue(40);
    return frame.ret();
}

UNIT(86) {
    FRAME(86);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// The sale stand's four slots.
UNIT(110) {
    FRAME(110);
    frame.line(1);
    Var(self, v_lid1) = 6;
    Var(self, v_lid2) = 7;
    Var(self, v_lid3) = 8;
    Var(self, v_lid4) = 9;
    return frame.ret();
}

template <int32_t Offset, int32_t... Numbers>
void RegisterWaypoints() {
    (GameInstanceCode(kRoom, Numbers, false, &Waypoint<Numbers, Offset>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 9, false, &CabinPicture<9, 0>);
        GameInstanceCode(kRoom, 10, false, &CabinPicture<10, 4>);
        RegisterWaypoints<-40, 87, 88, 89, 91, 92, 93, 94, 95, 99, 100, 101>();
        RegisterWaypoints<32, 96, 97, 98, 102, 103, 104, 105, 106, 107>();
        RegisterWaypoints<80, 118>();
        Units::RegisterCodes({{0, &Code0}, {8, &Code8}, {13, &Code13}, {86, &Code86}, {90, &Code90}, {110, &Code110}});
    }
};
const Registration g_registration;

}  // namespace
