// rm_stage_ionByCity: Heat City between the Underground and Harvester III. The room
// code dims the room and clears rain, snow and thunder; the instance codes keep one
// arrival by whether the player comes from Harvester III, give the exits their
// rooms, number the four plates and tie them and their doors to lock 6, price the
// stands and set the exchange, the two city folk, the terminal, the one-way
// bridge, the switches, doors and displays of locks 1 to 5 and the loot.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_families.h"

namespace {

GameVariable v_darkness("darkness");
GameVariable v_rain("rain");
GameVariable v_snow("snow");
GameVariable v_thunder("thunder");

GameVariable v_destination("destination");
GameVariable v_myid("myid");
GameVariable v_unlockid("unlockid");
GameVariable v_elements("elements");
GameVariable v_price("price");
GameVariable v_object("object");
GameVariable v_iExchange("iExchange");
GameVariable v_lid("lid");
GameVariable v_hAdd("hAdd");
GameVariable v_platform("platform");
GameVariable v_sBig("sBig");
GameVariable v_dialogFirst("dialogFirst");
GameVariable v_tid("tid");
GameVariable v_iReverse("iReverse");

constexpr char kRoom[] = "rm_stage_ionByCity";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define UNIT(n) RValue* Code##n(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_ionByCity_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0.4;
    frame.line(2);
    Global(v_rain) = 0;
    frame.line(3);
    Global(v_snow) = 0;
    frame.line(4);
    Global(v_thunder) = 0;
    return frame.ret();
}

// Units that set one variable of their instance to a number.
template <int32_t Number, const GameVariable& Variable, int32_t Value>
RValue* SetOne(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    Var(self, Variable) = Value;
    return frame.ret();
}

// Units that set two variables of their instance to numbers, in this order.
template <int32_t Number, const GameVariable& First, int32_t FirstValue, const GameVariable& Second,
          int32_t SecondValue>
RValue* SetTwo(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    Var(self, First) = FirstValue;
    Var(self, Second) = SecondValue;
    return frame.ret();
}

// Codes 1, 2, 21 and 22: the plates of lock 6's four-plate puzzle.
template <int32_t Number, int32_t Digit>
RValue* Plate(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = Digit;
    Var(self, v_unlockid) = 6;
    Var(self, v_elements) = 4;
    return frame.ret();
}

// Code 0: the arrival from anywhere but Harvester III.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionByronTrap});
    return frame.ret();
}

UNIT(18) {
    FRAME(18);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionByronTrap});
    return frame.ret();
}

#undef UNIT
#undef FRAME

// Registers the units that set one variable to one value, by number.
template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

// Registers the units that set the same two variables to the same values, by number.
template <const GameVariable& First, int32_t FirstValue, const GameVariable& Second, int32_t SecondValue,
          int32_t... Numbers>
void RegisterSetTwo() {
    (GameInstanceCode(kRoom, Numbers, false, &SetTwo<Numbers, First, FirstValue, Second, SecondValue>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 18, false, &Code18);
        GameInstanceCode(kRoom, 1, false, &Plate<1, 4>);
        GameInstanceCode(kRoom, 2, false, &Plate<2, 1>);
        GameInstanceCode(kRoom, 21, false, &Plate<21, 2>);
        GameInstanceCode(kRoom, 22, false, &Plate<22, 3>);
        RegisterSetOne<v_unlockid, 6, 3, 4>();
        RegisterSetOne<v_unlockid, 1, 25, 30, 34>();
        RegisterSetOne<v_unlockid, 2, 28, 31, 35>();
        RegisterSetOne<v_unlockid, 3, 26, 32>();
        RegisterSetOne<v_unlockid, 4, 27, 33>();
        RegisterSetOne<v_unlockid, 5, 39, 40>();
        RegisterSetOne<v_destination, rm::rm_stage_dungeon, 7>();
        RegisterSetOne<v_destination, rm::rm_stage_ionByronTrap, 17>();
        RegisterSetOne<v_lid, 1, 8>();
        RegisterSetOne<v_lid, 2, 9>();
        RegisterSetOne<v_lid, 5, 23>();
        RegisterSetOne<v_lid, 6, 24>();
        RegisterSetOne<v_platform, 1, 11, 19, 20, 41, 42, 43, 45, 46, 47, 48, 49>();
        RegisterSetOne<v_dialogFirst, 447, 16>();
        RegisterSetOne<v_tid, 1, 29>();
        RegisterSetTwo<v_price, 790, v_object, 8, 5>();
        RegisterSetTwo<v_price, 420, v_object, 2, 12>();
        RegisterSetTwo<v_price, 1280, v_object, 3, 13>();
        RegisterSetTwo<v_price, 1360, v_object, 56, 44>();
        RegisterSetTwo<v_iExchange, 1, v_object, 13, 6>();
        RegisterSetTwo<v_lid, 8, v_hAdd, 33, 10>();
        RegisterSetTwo<v_sBig, 1, v_lid, 3, 14>();
        RegisterSetTwo<v_sBig, 1, v_lid, 4, 15>();
        RegisterSetTwo<v_unlockid, 4, v_iReverse, 1, 36>();
        RegisterSetTwo<v_lid, 7, v_myid, 52, 37>();
        RegisterSetTwo<v_unlockid, 5, v_iReverse, 1, 38>();
    }
};
const Registration g_registration;

}  // namespace
