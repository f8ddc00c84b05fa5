// rm_stage_fall: Steam Ravine between The Descent above and Excavation below. The
// room code clears darkness, rain and snow; the instance codes keep one arrival by
// whether the player comes from Excavation, give the exits their rooms, mark the
// blocks the ladders clear, number the terminals, link the switches to the doors
// and the folded ladder, aim the teleporters, set the mover and the moving pads,
// the one-way and breakable blocks, the hard-mode enemies, the loot, the lasers
// and the uplink counter that switches one of them off.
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

GameVariable v_destination("destination");
GameVariable v_ladderkill("ladderkill");
GameVariable v_tid("tid");
GameVariable v_lvlup("lvlup");
GameVariable v_platform("platform");
GameVariable v_mo_dist_max("mo_dist_max");
GameVariable v_bottom("bottom");
GameVariable v_move("move");
GameVariable v_dir("dir");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_myStrength("myStrength");
GameVariable v_sBig("sBig");
GameVariable v_unlockid("unlockid");
GameVariable v_spawn("spawn");
GameVariable v_hide("hide");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_moveDir("moveDir");
GameVariable v_moveDist("moveDist");
GameVariable v_destroyable("destroyable");
GameVariable v_onOff("onOff");
GameVariable v_iTerminal("iTerminal");

constexpr char kRoom[] = "rm_stage_fall";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define UNIT(n) RValue* Code##n(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_fall_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0;
    frame.line(2);
    Global(v_rain) = 0;
    frame.line(3);
    Global(v_snow) = 0;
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

// Codes 41 to 43, 46, 49 and 50: instances of the harder modes.
template <int32_t Number, int32_t Level>
RValue* HardMode(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    StageCode_HardModeFilter(frame, Level);
    return frame.ret();
}

// Code 0: the arrival from anywhere but Excavation.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_underground});
    return frame.ret();
}

// The block going left 120 and back.
UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_mo_dist_max) = 120;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 1;
    Var(self, v_dir) = -1;
    return frame.ret();
}

// The hidden ladder of two pieces, unfolded by flag 1.
UNIT(18) {
    FRAME(18);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_spawn) = 2;
    Var(self, v_hide) = 1;
    return frame.ret();
}

UNIT(40) {
    FRAME(40);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_underground});
    return frame.ret();
}

UNIT(52) {
    FRAME(52);
    frame.line(1);
    Var(self, v_myid) = 33;
    Var(self, v_myStrength) = 4;
    Var(self, v_lid) = 3;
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
        RegisterSetOne<v_ladderkill, 1, 1, 8>();
        RegisterSetOne<v_tid, 1, 2>();
        RegisterSetOne<v_tid, 2, 13>();
        RegisterSetOne<v_tid, 4, 56>();
        RegisterSetOne<v_platform, 1, 3, 5, 7, 14, 32, 33, 34, 35, 36, 48>();
        RegisterSetOne<v_lid, 1, 6>();
        RegisterSetOne<v_lid, 6, 55>();
        RegisterSetOne<v_unlockid, 1, 28>();
        RegisterSetOne<v_unlockid, 2, 19, 25>();
        RegisterSetOne<v_unlockid, 3, 10, 12, 20>();
        RegisterSetOne<v_unlockid, 4, 9, 11, 21>();
        RegisterSetOne<v_unlockid, 5, 26, 51>();
        RegisterSetOne<v_destination, rm::rm_stage_descent, 17>();
        RegisterSetOne<v_destination, rm::rm_stage_underground, 29>();
        RegisterSetOne<v_destroyable, 1, 30, 31>();
        RegisterSetOne<v_onOff, 1, 57, 58>();
        RegisterSetTwo<v_tarx, 752, v_tary, 704, 15>();
        RegisterSetTwo<v_tarx, 820, v_tary, 200, 16>();
        RegisterSetTwo<v_tarx, 80, v_tary, 880, 38>();
        RegisterSetTwo<v_tarx, 147, v_tary, 1248, 39>();
        RegisterSetTwo<v_tarx, 120, v_tary, 1200, 44>();
        RegisterSetTwo<v_tarx, 160, v_tary, 620, 45>();
        RegisterSetTwo<v_tarx, 630, v_tary, 360, 47>();
        RegisterSetTwo<v_moveDir, 1, v_moveDist, 80, 22, 24>();
        RegisterSetTwo<v_moveDir, -1, v_moveDist, 80, 23>();
        RegisterSetTwo<v_myid, 41, v_lid, 2, 27>();
        RegisterSetTwo<v_lvlup, 1, v_tid, 3, 37>();
        RegisterSetTwo<v_myid, 19, v_lid, 4, 53>();
        RegisterSetTwo<v_sBig, 1, v_lid, 5, 54>();
        RegisterSetTwo<v_onOff, 1, v_unlockid, 6, 59>();
        RegisterSetTwo<v_iTerminal, 1, v_unlockid, 6, 60>();
        GameInstanceCode(kRoom, 41, false, &HardMode<41, 1>);
        GameInstanceCode(kRoom, 42, false, &HardMode<42, 1>);
        GameInstanceCode(kRoom, 43, false, &HardMode<43, 2>);
        GameInstanceCode(kRoom, 46, false, &HardMode<46, 1>);
        GameInstanceCode(kRoom, 49, false, &HardMode<49, 1>);
        GameInstanceCode(kRoom, 50, false, &HardMode<50, 2>);
        const struct {
            int32_t number;
            CompiledScriptFunction code;
        } units[] = {{0, &Code0}, {4, &Code4}, {18, &Code18}, {40, &Code40}, {52, &Code52}};
        for (const auto& unit : units) GameInstanceCode(kRoom, unit.number, false, unit.code);
    }
};
const Registration g_registration;

}  // namespace
