// rm_stage_emperor: Dronetek HQ. The room code dims the room a little, clears
// the two flags of the emperor's fight and, for a new game, ends the home run;
// the instance codes give the exit, the platforms, the flags of the doors,
// lasers, blocks, switches, guns and teleporters, the terminals, the sale
// stands, the number plates, the loot, the dormant drones, the patrolling
// walker and the enemies each difficulty keeps.
#include <cstdint>
#include <utility>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/pax/folder_names.h"
#include "game/stage/doors/door_flags.h"

namespace {

constexpr char kRoom[] = "rm_stage_emperor";
using Units = RoomUnits<kRoom>;
constexpr int32_t kStage = 40;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_emperor_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.2;
    frame.line(2);
    door_flag_set_of(frame, kStage, 1, 0);
    frame.line(3);
    door_flag_set_of(frame, kStage, 2, 0);
    frame.line(4);
    Global(gv_rain) = 0;
    frame.line(5);
    Global(gv_snow) = 0;
    frame.line(6);
    if (Global(gv_allNew).get() > CValue(0)) {
        frame.line(7);
        Global(gv_homerun) = 0;
    }
    return frame.ret();
}

// The teleporters up to the master room, locked until the tank is beaten.
UNIT_T(LockedTeleporter, int32_t Flag) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = Flag;
    frame.line(2);
    Var(self, v_tarx) = 200;
    frame.line(3);
    Var(self, v_tary) = 70;
    return frame.ret();
}

template <int32_t Number>
RValue GoneInTheHardestMode(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    if (Global(gv_hardmode).get() > CValue(1)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The walker patrolling 128 px to the right of where it stands.
UNIT(42) {
    FRAME(42);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(128);
    return frame.ret();
}

// Codes first to last of a run of numbers that share one body.
template <template <int32_t> class Body, int32_t First, int32_t... Rest>
void RegisterRun(std::integer_sequence<int32_t, Rest...>) {
    (GameInstanceCode(kRoom, First + Rest, false, Body<First + Rest>::value), ...);
}

template <int32_t Number>
struct Flag3 {
    static constexpr auto value = &Units::SetOne<Number, v_unlockid, 3>;
};
template <int32_t Number>
struct Dormant {
    static constexpr auto value = &Units::SetOne<Number, v_deko, 1>;
};

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        // The emperor's defeat: the wall of the master room, its lasers and the flag lights.
        RegisterRun<Flag3, 43>(std::make_integer_sequence<int32_t, 61 - 43 + 1>());
        // The drones of the factory, standing still.
        RegisterRun<Dormant, 9>(std::make_integer_sequence<int32_t, 23 - 9 + 1>());
        RegisterRun<Dormant, 25>(std::make_integer_sequence<int32_t, 30 - 25 + 1>());
        RegisterRun<Dormant, 32>(std::make_integer_sequence<int32_t, 34 - 32 + 1>());
        RegisterRun<Dormant, 39>(std::make_integer_sequence<int32_t, 41 - 39 + 1>());
        GameInstanceCode(kRoom, 42, false, &Code42);
        Units::RegisterSetTwo<v_tarx, 550, v_tary, 580, 69>();
        GameInstanceCode(kRoom, 82, false, &LockedTeleporter<82, 7>);
        GameInstanceCode(kRoom, 108, false, &LockedTeleporter<108, 7>);
        GameInstanceCode(kRoom, 109, false, &LockedTeleporter<109, 7>);
        GameInstanceCode(kRoom, 88, false, &GoneInTheHardestMode<88>);
        GameInstanceCode(kRoom, 89, false, &GoneInTheHardestMode<89>);
    }
};
const Registration g_registration;

}  // namespace
