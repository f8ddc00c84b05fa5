// rm_stage_ionWild: the Gaea Bunker between the Dark Forest and the Acid Den.
// The room code darkens the room and stops the rain; the instance codes give the
// two exits their rooms, keep one arrival by the room the player comes from, roll
// the chests' pick-ups, set the big chest, the sale stand, the two drones'
// waypoints, the uplink terminal, the one-way platforms, the eight link groups of
// the deck (levers, doors, lasers, the two-core panel) and the lamps' radius.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_families.h"
#include "game/script_names.h"

namespace {

GameVariable v_darkness("darkness");
GameVariable v_rain("rain");

GameVariable v_destination("destination");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_sBig("sBig");
GameVariable v_platform("platform");
GameVariable v_unlockid("unlockid");
GameVariable v_keyReq("keyReq");
GameVariable v_onOff("onOff");
GameVariable v_tid("tid");
GameVariable v_object("object");
GameVariable v_price("price");
GameVariable v_waypoint_tx("waypoint_tx");
GameVariable v_waypoint_ty("waypoint_ty");
GameVariable v_light_initial_radius("light_initial_radius");

constexpr char kRoom[] = "rm_stage_ionWild";

// The name of instance code n of this room (its pre-creation code when PreCreate).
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
    ScriptFrame frame("tsk_Room_rm_stage_ionWild_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0.8;
    frame.line(2);
    Global(v_rain) = 0;
    return frame.ret();
}

template <int32_t Number, const GameVariable& Variable, int32_t Value>
TEMPLATE_UNIT(SetOne) {
    FRAME(Number);
    frame.line(1);
    Var(self, Variable) = Value;
    return frame.ret();
}

template <int32_t Number, const GameVariable& First, int32_t FirstValue, const GameVariable& Second,
          int32_t SecondValue>
TEMPLATE_UNIT(SetTwo) {
    FRAME(Number);
    frame.line(1);
    Var(self, First) = FirstValue;
    Var(self, Second) = SecondValue;
    return frame.ret();
}

// Codes 5 and 10: the lamps' radius, before their Create event.
template <int32_t Number>
TEMPLATE_UNIT(LampRadius) {
    ScriptFrame frame(UnitName<Number, true>(), self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_light_initial_radius) = 128;
    return frame.ret();
}

// Codes 1, 2 and 9: chests whose pick-up is drawn from the random drops.
template <int32_t Number, int32_t Slot>
TEMPLATE_UNIT(RandomLoot) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Slot;
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

// Codes 11 and 23: a drone heading Dx, Dy from where it stands.
template <int32_t Number, int32_t Dx, int32_t Dy>
TEMPLATE_UNIT(Waypoint) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(Dx);
    Var(self, v_waypoint_ty) = Builtin(self, b_y).get() + CValue(Dy);
    return frame.ret();
}

// Kept only for a player who comes from the Dark Forest.
UNIT(19) {
    FRAME(19);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_forest});
    return frame.ret();
}

// Gone for a player who comes from the Dark Forest.
UNIT(20) {
    FRAME(20);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_forest});
    return frame.ret();
}

#undef UNIT
#undef TEMPLATE_UNIT
#undef FRAME

template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

template <const GameVariable& First, int32_t FirstValue, const GameVariable& Second, int32_t SecondValue,
          int32_t... Numbers>
void RegisterSetTwo() {
    (GameInstanceCode(kRoom, Numbers, false, &SetTwo<Numbers, First, FirstValue, Second, SecondValue>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterSetOne<v_destination, rm::rm_stage_ionToxic, 0>();
        GameInstanceCode(kRoom, 1, false, &RandomLoot<1, 2>);
        GameInstanceCode(kRoom, 2, false, &RandomLoot<2, 5>);
        RegisterSetOne<v_destination, rm::rm_stage_forest, 3>();
        RegisterSetOne<v_lid, 3, 4>();
        GameInstanceCode(kRoom, 5, true, &LampRadius<5>);
        GameInstanceCode(kRoom, 10, true, &LampRadius<10>);
        RegisterSetOne<v_platform, 1, 6, 7, 8, 13, 21, 22, 24, 25, 26, 27, 28, 29, 31, 32>();
        GameInstanceCode(kRoom, 9, false, &RandomLoot<9, 4>);
        GameInstanceCode(kRoom, 11, false, &Waypoint<11, 96, -96>);
        RegisterSetOne<v_unlockid, 2, 12, 14>();
        RegisterSetOne<v_unlockid, 1, 15, 16>();
        RegisterSetTwo<v_lid, 1, v_sBig, 1, 17>();
        RegisterSetOne<v_tid, 1, 18, 33>();
        GameInstanceCode(kRoom, 19, false, &Code19);
        GameInstanceCode(kRoom, 20, false, &Code20);
        GameInstanceCode(kRoom, 23, false, &Waypoint<23, -96, 96>);
        RegisterSetTwo<v_object, 54, v_price, 3600, 30>();
        RegisterSetOne<v_unlockid, 3, 34, 35, 36>();
        RegisterSetOne<v_unlockid, 4, 37, 38>();
        RegisterSetOne<v_unlockid, 5, 39>();
        RegisterSetOne<v_unlockid, 6, 40>();
        RegisterSetTwo<v_unlockid, 5, v_keyReq, 2, 41>();
        RegisterSetOne<v_unlockid, 8, 42, 44>();
        RegisterSetOne<v_unlockid, 7, 43, 45>();
        RegisterSetTwo<v_unlockid, 7, v_onOff, 1, 46>();
        RegisterSetTwo<v_unlockid, 8, v_onOff, 1, 47>();
    }
};
const Registration g_registration;

}  // namespace
