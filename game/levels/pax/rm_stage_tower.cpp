// rm_stage_tower: the Sentry Tower. The room code clears rain and snow; the
// instance codes number the terminals, hold the crates, set the moving blocks,
// the platforms and the anchor loop with its two blocks, link the switches,
// doors, the trap barrier and the shortcut ladder with its message, place the
// loot, give the patrols their far ends, the cabin its self-break, the wind its
// end, the lasers their cycle and the note its text, keep the harder modes'
// enemies, and keep one arrival by the room the player came from.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_families.h"
#include "game/script_names.h"

namespace {

GameVariable v_rain("rain");
GameVariable v_snow("snow");

GameVariable v_autospawn("autospawn");
GameVariable v_bottom("bottom");
GameVariable v_tid("tid");
GameVariable v_unlockid("unlockid");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_mo_dist_max("mo_dist_max");
GameVariable v_mo_dist_set("mo_dist_set");
GameVariable v_move_path("move_path");
GameVariable v_dir("dir");
GameVariable v_move("move");
GameVariable v_platform("platform");
GameVariable v_destination("destination");
GameVariable v_spawn("spawn");
GameVariable v_showMsg("showMsg");
GameVariable v_ladderkill("ladderkill");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_waypoint_tx("waypoint_tx");
GameVariable v_noteText("noteText");
GameVariable v_trapy("trapy");
GameVariable v_trapUnlock("trapUnlock");
GameVariable v_iEnd("iEnd");
GameVariable v_onOff("onOff");

constexpr char kRoom[] = "rm_stage_tower";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define UNIT(n) \
    RValue* Code##n(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)
#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define UNIT_T(name, ...)                  \
    template <int32_t Number, __VA_ARGS__> \
    RValue* name(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)
#define ROOM_UNIT(name)       \
    template <int32_t Number> \
    RValue* name(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_tower_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_rain) = 0;
    frame.line(2);
    Global(v_snow) = 0;
    return frame.ret();
}

// Units that set one variable of their instance to a number.
UNIT_T(SetOne, const GameVariable& Variable, int32_t Value) {
    FRAME(Number);
    frame.line(1);
    Var(self, Variable) = Value;
    return frame.ret();
}

// Units that set two variables of their instance to numbers, in this order.
UNIT_T(SetTwo, const GameVariable& First, int32_t FirstValue, const GameVariable& Second, int32_t SecondValue) {
    FRAME(Number);
    frame.line(1);
    Var(self, First) = FirstValue;
    frame.line(2);
    Var(self, Second) = SecondValue;
    return frame.ret();
}

// The enemies of the harder modes.
ROOM_UNIT(HardModeOnly) {
    FRAME(Number);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// The crushers: 152 px, down first, held in place, up and down.
ROOM_UNIT(Crusher) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_mo_dist_max) = 152;
    Var(self, v_dir) = 1;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 2;
    return frame.ret();
}

// The blocks under the ceiling: their run to the right, held in place.
UNIT_T(Glider, int32_t Distance) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_mo_dist_max) = Distance;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 1;
    Var(self, v_dir) = 1;
    return frame.ret();
}

// The platforms going up and down: their run, held in place, some down first.
UNIT_T(Riser, int32_t Distance, bool Down) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_mo_dist_max) = Distance;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 2;
    if constexpr (Down) Var(self, v_dir) = 1;
    Var(self, v_platform) = 1;
    return frame.ret();
}

// The two blocks of the anchor loop: a platform, their start direction, the first leg.
UNIT_T(LoopBlock, int32_t Dir) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_platform) = 1;
    Var(self, v_dir) = Dir;
    Var(self, v_mo_dist_max) = 208;
    Var(self, v_move_path) = 1;
    Var(self, v_move) = 2;
    return frame.ret();
}

// The patrols: from their place to 48 px to the right.
ROOM_UNIT(Patrol) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(48);
    return frame.ret();
}

// The console drawn just behind its neighbours.
UNIT(5) {
    FRAME(5);
    frame.line(1);
    Builtin(self, b_depth) = Builtin(self, b_depth).get() + CValue(1);
    return frame.ret();
}

UNIT(30) {
    FRAME(30);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_lift;
    return frame.ret();
}

UNIT(31) {
    FRAME(31);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ladders;
    return frame.ret();
}

// The shortcut ladder and its message.
UNIT(32) {
    FRAME(32);
    frame.line(1);
    Var(self, v_unlockid) = 3;
    frame.line(2);
    Var(self, v_spawn) = 2;
    frame.line(3);
    Var(self, v_showMsg) = frame.call(fn_scr_text, 367);
    return frame.ret();
}

// The arrival for every way in but the Waste Slopes.
UNIT(41) {
    FRAME(41);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ladders});
    return frame.ret();
}

// The arrival from the Waste Slopes.
UNIT(42) {
    FRAME(42);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ladders});
    return frame.ret();
}

// The worker entrance's log.
UNIT(57) {
    FRAME(57);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 83);
    return frame.ret();
}

UNIT(59) {
    FRAME(59);
    frame.line(1);
    StageCode_LootRoll(frame, 10, 0, 3, 1);
    return frame.ret();
}

UNIT(60) {
    FRAME(60);
    frame.line(1);
    StageCode_LootRoll(frame, 12, 1, 2, 1);
    return frame.ret();
}

#undef ROOM_UNIT
#undef UNIT_T
#undef FRAME
#undef UNIT

template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

template <int32_t Number, const GameVariable& First, int32_t FirstValue, const GameVariable& Second,
          int32_t SecondValue>
void RegisterSetTwo() {
    GameInstanceCode(kRoom, Number, false, &SetTwo<Number, First, FirstValue, Second, SecondValue>);
}

template <int32_t... Numbers>
void RegisterHardModeOnly() {
    (GameInstanceCode(kRoom, Numbers, false, &HardModeOnly<Numbers>), ...);
}

template <int32_t... Numbers>
void RegisterPatrols() {
    (GameInstanceCode(kRoom, Numbers, false, &Patrol<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        const struct {
            int32_t number;
            CompiledScriptFunction code;
        } units[] = {
            {5, &Code5},   {30, &Code30}, {31, &Code31}, {32, &Code32}, {41, &Code41},
            {42, &Code42}, {57, &Code57}, {59, &Code59}, {60, &Code60},
        };
        for (const auto& unit : units) GameInstanceCode(kRoom, unit.number, false, unit.code);
        RegisterHardModeOnly<10, 11, 13, 27, 35, 36, 45, 58>();
        RegisterPatrols<54, 55, 56>();
        // Blocks and movers.
        RegisterSetOne<v_bottom, 1, 1, 2, 6, 7, 8, 20>();
        RegisterSetOne<v_platform, 1, 29>();
        RegisterSetOne<v_ladderkill, 1, 38>();
        GameInstanceCode(kRoom, 14, false, &Crusher<14>);
        GameInstanceCode(kRoom, 15, false, &Crusher<15>);
        GameInstanceCode(kRoom, 17, false, &Glider<17, 128>);
        GameInstanceCode(kRoom, 18, false, &Glider<18, 64>);
        GameInstanceCode(kRoom, 40, false, &Riser<40, 186, false>);
        GameInstanceCode(kRoom, 46, false, &Riser<46, 128, false>);
        GameInstanceCode(kRoom, 47, false, &Riser<47, 128, true>);
        // The anchor loop: the corners' legs and the two blocks going round it.
        RegisterSetOne<v_mo_dist_set, 208, 48, 50>();
        RegisterSetOne<v_mo_dist_set, 112, 49, 51>();
        GameInstanceCode(kRoom, 52, false, &LoopBlock<52, -1>);
        GameInstanceCode(kRoom, 53, false, &LoopBlock<53, 1>);
        // Terminals, links, loot.
        RegisterSetOne<v_tid, 1, 3>();
        RegisterSetOne<v_tid, 2, 16>();
        RegisterSetOne<v_tid, 3, 19>();
        RegisterSetOne<v_tid, 4, 26>();
        RegisterSetOne<v_unlockid, 1, 4, 33>();
        RegisterSetOne<v_unlockid, 3, 65>();
        RegisterSetOne<v_unlockid, 4, 28, 39>();
        RegisterSetOne<v_unlockid, 5, 25, 37>();
        RegisterSetOne<v_lid, 1, 9>();
        RegisterSetOne<v_lid, 2, 34>();
        RegisterSetOne<v_lid, 3, 12>();
        RegisterSetOne<v_lid, 6, 21>();
        RegisterSetOne<v_lid, 7, 22>();
        RegisterSetOne<v_lid, 8, 23>();
        RegisterSetOne<v_lid, 9, 24>();
        RegisterSetOne<v_lid, 11, 43>();
        RegisterSetTwo<61, v_lid, 5, v_myid, 3>();
        RegisterSetTwo<62, v_lid, 4, v_myid, 7>();
        // The rest: cabin, teleporter, trap, wind, lasers.
        RegisterSetOne<v_autospawn, 1, 0>();
        RegisterSetTwo<44, v_tarx, 167, v_tary, 257>();
        RegisterSetTwo<63, v_trapy, -8, v_trapUnlock, 4>();
        RegisterSetOne<v_iEnd, 1, 64>();
        RegisterSetOne<v_onOff, 1, 66, 67, 68>();
    }
};
const Registration g_registration;

}  // namespace
