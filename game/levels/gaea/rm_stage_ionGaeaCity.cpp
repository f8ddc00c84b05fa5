// rm_stage_ionGaeaCity: Gaea Camp, between the way down to the Gaea Bunker and
// Harvester V. The room code darkens the room and stops the rain; the instance
// codes keep one arrival by whether the player comes from Harvester V, give the
// two exits their rooms, roll the chests' pick-ups, fill the big chests and the
// chest of item 52, give the artifact, tie the switch, doors, guardian terminals
// and displays to locks 1 to 5, mark the scan spots, set the exchange stand, the
// teleporter's target, the one-way blocks and the lamps' radius.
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
GameVariable v_canDo("canDo");
GameVariable v_artifactId("artifactId");
GameVariable v_scanOb("scanOb");
GameVariable v_iExchange("iExchange");
GameVariable v_object("object");
GameVariable v_iRarity("iRarity");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_light_initial_radius("light_initial_radius");

constexpr char kRoom[] = "rm_stage_ionGaeaCity";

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
    ScriptFrame frame("tsk_Room_rm_stage_ionGaeaCity_Create", self, other, result, argc, argv);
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
    frame.line(2);
    Var(self, Second) = SecondValue;
    return frame.ret();
}

// Codes 5 and 42: the lamps' radius, before their Create event.
template <int32_t Number>
TEMPLATE_UNIT(LampRadius) {
    ScriptFrame frame(UnitName<Number, true>(), self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_light_initial_radius) = 128;
    return frame.ret();
}

// Codes 0, 1, 37 and 38: chests whose pick-up is drawn anew from the random drops.
template <int32_t Number, int32_t Slot>
TEMPLATE_UNIT(RandomLoot) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Slot;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

// Gone for a player who comes from Harvester V.
UNIT(7) {
    FRAME(7);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionGaeaTrap});
    return frame.ret();
}

// The scan spots of object 71.
template <int32_t Number>
TEMPLATE_UNIT(ScanSpot) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_scanOb) = obj::obj_71;
    return frame.ret();
}

// Kept only for a player who comes from Harvester V.
UNIT(46) {
    FRAME(46);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionGaeaTrap});
    return frame.ret();
}

// The exchange stand for item 40 at rarity 4.
UNIT(47) {
    FRAME(47);
    frame.line(1);
    Var(self, v_iExchange) = 1;
    frame.line(2);
    Var(self, v_object) = 40;
    frame.line(3);
    Var(self, v_iRarity) = 4;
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
        GameInstanceCode(kRoom, 0, false, &RandomLoot<0, 1>);
        GameInstanceCode(kRoom, 1, false, &RandomLoot<1, 2>);
        RegisterSetOne<v_platform, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14, 18, 19, 32, 33, 34>();
        GameInstanceCode(kRoom, 5, true, &LampRadius<5>);
        GameInstanceCode(kRoom, 42, true, &LampRadius<42>);
        GameInstanceCode(kRoom, 7, false, &Code7);
        RegisterSetOne<v_destination, rm::rm_stage_ionWild, 15>();
        RegisterSetTwo<v_lid, 3, v_sBig, 1, 16>();
        RegisterSetOne<v_unlockid, 1, 17, 35>();
        RegisterSetOne<v_unlockid, 2, 20, 26>();
        RegisterSetTwo<v_unlockid, 2, v_canDo, 0, 21>();
        RegisterSetTwo<v_unlockid, 3, v_canDo, 0, 22>();
        RegisterSetTwo<v_unlockid, 4, v_canDo, 0, 23>();
        RegisterSetOne<v_unlockid, 3, 24, 27>();
        RegisterSetOne<v_unlockid, 4, 25, 28>();
        RegisterSetTwo<v_lid, 4, v_sBig, 1, 29>();
        RegisterSetTwo<v_lid, 5, v_sBig, 1, 30>();
        RegisterSetTwo<v_lid, 6, v_sBig, 1, 31>();
        RegisterSetTwo<v_lid, 8, v_myid, 52, 36>();
        GameInstanceCode(kRoom, 37, false, &RandomLoot<37, 7>);
        GameInstanceCode(kRoom, 38, false, &RandomLoot<38, 9>);
        RegisterSetTwo<v_lid, 10, v_sBig, 1, 39>();
        RegisterSetOne<v_unlockid, 5, 40>();
        RegisterSetTwo<v_artifactId, 7, v_lid, 11, 41>();
        GameInstanceCode(kRoom, 43, false, &ScanSpot<43>);
        GameInstanceCode(kRoom, 44, false, &ScanSpot<44>);
        RegisterSetOne<v_destination, rm::rm_stage_ionGaeaTrap, 45>();
        GameInstanceCode(kRoom, 46, false, &Code46);
        GameInstanceCode(kRoom, 47, false, &Code47);
        RegisterSetTwo<v_tarx, 64, v_tary, 246, 48>();
    }
};
const Registration g_registration;

}  // namespace
