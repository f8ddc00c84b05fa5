// rm_stage_ionShortcut: Northbridge, the rainy bridge hall between Sentinel
// Hub, the Clone Labs and the vent down to the Cryo Vent. The room code clears
// the darkness and lets it rain; the instance codes give the three exits their
// rooms, keep one arrival by the room the player comes from, light the hall,
// and set the bridge's cycling lasers, the levers, switch and doors on their
// links, the drones' diagonal waypoints, the kamikaze spawners, the pick-ups
// and the guards of the harder modes.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/common/stage_filters.h"
#include "game/script_names.h"

namespace {

GameVariable v_darkness("darkness");
GameVariable v_rain("rain");

GameVariable v_light_initial_radius("light_initial_radius");
GameVariable v_destination("destination");
GameVariable v_lid("lid");
GameVariable v_unlockid("unlockid");
GameVariable v_onOff("onOff");
GameVariable v_noCam("noCam");
GameVariable v_waypoint_tx("waypoint_tx");
GameVariable v_waypoint_ty("waypoint_ty");
GameVariable v_ienemy("ienemy");
GameVariable v_drawTop("drawTop");
GameVariable v_myid("myid");

constexpr char kRoom[] = "rm_stage_ionShortcut";

// The name of instance code n of this room (its creation or pre-create code).
template <int32_t Number, bool PreCreate = false>
const char* UnitName() {
    static const std::string name =
        std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + (PreCreate ? "_PreCreate" : "_Create");
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define TEMPLATE_UNIT(name) \
    RValue* name(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)
#define UNIT(n) TEMPLATE_UNIT(Code##n)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_ionShortcut_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0;
    frame.line(2);
    Global(v_rain) = 64;
    return frame.ret();
}

// Instance 1: the hall's lamp, sized before its create event.
TEMPLATE_UNIT(LampRadius) {
    ScriptFrame frame(UnitName<1, true>(), self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_light_initial_radius) = 160;
    return frame.ret();
}

template <int32_t Number, const GameVariable& Variable, int32_t Value>
TEMPLATE_UNIT(SetOne) {
    FRAME(Number);
    frame.line(1);
    Var(self, Variable) = Value;
    return frame.ret();
}

template <int32_t Number, int32_t Room>
TEMPLATE_UNIT(ExitTo) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_destination) = Room;
    return frame.ret();
}

// Kept only for a player who comes from the room.
template <int32_t Number, int32_t Room>
TEMPLATE_UNIT(OnlyFrom) {
    FRAME(Number);
    frame.line(1);
    if (!StageCode_CameFrom(Room)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// Codes 15 and 16: the waypoint 96 px away on a diagonal of the instance's place.
template <int32_t Number, int32_t Dx, int32_t Dy>
TEMPLATE_UNIT(DiagonalWaypoint) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(Dx);
    frame.line(2);
    Var(self, v_waypoint_ty) = Builtin(self, b_y).get() + CValue(Dy);
    return frame.ret();
}

// Codes 30 and 31: item 11 under its pick-up number.
template <int32_t Number, int32_t Lid>
TEMPLATE_UNIT(Item) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = 11;
    Var(self, v_lid) = Lid;
    return frame.ret();
}

template <int32_t Number>
TEMPLATE_UNIT(HardOnly) {
    FRAME(Number);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// Gone for a player who comes from the Clone Labs or the Cryo Vent.
UNIT(17) {
    FRAME(17);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionStart))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionLiftB))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(34) {
    FRAME(34);
    frame.line(1);
    Var(self, v_unlockid) = 4;
    Var(self, v_noCam) = 1;
    return frame.ret();
}

#undef UNIT
#undef TEMPLATE_UNIT
#undef FRAME

template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 1, true, &LampRadius);
        GameInstanceCode(kRoom, 0, false, &ExitTo<0, rm::rm_stage_ionLiftB>);
        GameInstanceCode(kRoom, 5, false, &ExitTo<5, rm::rm_stage_ionFloor>);
        GameInstanceCode(kRoom, 18, false, &ExitTo<18, rm::rm_stage_ionStart>);
        RegisterSetOne<v_lid, 1, 2>();
        RegisterSetOne<v_lid, 3, 3>();
        RegisterSetOne<v_lid, 2, 4>();
        RegisterSetOne<v_unlockid, 1, 6, 20>();
        RegisterSetOne<v_onOff, 1, 7, 8, 9, 10, 11, 12, 14, 21, 22>();
        RegisterSetOne<v_unlockid, 2, 13, 26>();
        GameInstanceCode(kRoom, 15, false, &DiagonalWaypoint<15, 96, -96>);
        GameInstanceCode(kRoom, 16, false, &DiagonalWaypoint<16, -96, 96>);
        GameInstanceCode(kRoom, 17, false, &Code17);
        GameInstanceCode(kRoom, 19, false, &OnlyFrom<19, rm::rm_stage_ionStart>);
        GameInstanceCode(kRoom, 23, false, &OnlyFrom<23, rm::rm_stage_ionLiftB>);
        RegisterSetOne<v_unlockid, 3, 24, 25>();
        RegisterSetOne<v_ienemy, obj::o_enemy_kamika, 27, 28>();
        RegisterSetOne<v_drawTop, 0, 29>();
        GameInstanceCode(kRoom, 30, false, &Item<30, 7>);
        GameInstanceCode(kRoom, 31, false, &Item<31, 6>);
        RegisterSetOne<v_unlockid, 4, 32, 33>();
        GameInstanceCode(kRoom, 34, false, &Code34);
        GameInstanceCode(kRoom, 35, false, &HardOnly<35>);
        GameInstanceCode(kRoom, 36, false, &HardOnly<36>);
    }
};
const Registration g_registration;

}  // namespace
