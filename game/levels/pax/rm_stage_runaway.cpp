// rm_stage_runaway: the Sawmill Deck. The room code clears rain and snow; the
// instance codes give the exit its room, the teleporters their targets, the
// jump pads their runs, the loot its slots, the ladder its length and the
// shadow caster its column, make one block give way under the player, and keep
// two enemies for the harder modes. Every way in runs the same code.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/script_names.h"

namespace {

GameVariable v_rain("rain");
GameVariable v_snow("snow");

GameVariable v_destination("destination");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_moveDir("moveDir");
GameVariable v_moveDist("moveDist");
GameVariable v_myid("myid");
GameVariable v_lid("lid");
GameVariable v_ladderkill("ladderkill");
GameVariable v_spawn("spawn");
GameVariable v_bottom("bottom");

constexpr char kRoom[] = "rm_stage_runaway";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_runaway_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_rain) = 0;
    frame.line(2);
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
    frame.line(2);
    Var(self, Second) = SecondValue;
    return frame.ret();
}

// The enemies that only the harder modes keep.
template <int32_t Number>
RValue* HardModeOnly(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    frame.call(fn_scr_hardmode_kill, 1);
    return frame.ret();
}

RValue* Code0(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(0);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_run;
    return frame.ret();
}

#undef FRAME

template <int32_t Number, const GameVariable& First, int32_t FirstValue, const GameVariable& Second,
          int32_t SecondValue>
void RegisterSetTwo() {
    GameInstanceCode(kRoom, Number, false, &SetTwo<Number, First, FirstValue, Second, SecondValue>);
}

template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        RegisterSetTwo<1, v_tarx, 32, v_tary, 150>();
        RegisterSetTwo<2, v_moveDir, 1, v_moveDist, 88>();
        RegisterSetTwo<3, v_tarx, 960, v_tary, 850>();
        RegisterSetTwo<4, v_myid, 19, v_lid, 2>();
        RegisterSetTwo<5, v_myid, 44, v_lid, 1>();
        RegisterSetTwo<6, v_moveDir, -1, v_moveDist, 64>();
        RegisterSetTwo<7, v_moveDir, 1, v_moveDist, 64>();
        RegisterSetTwo<8, v_moveDir, 1, v_moveDist, 64>();
        RegisterSetTwo<9, v_moveDir, -1, v_moveDist, 64>();
        RegisterSetTwo<10, v_tarx, 40, v_tary, 340>();
        RegisterSetTwo<11, v_tarx, 960, v_tary, 850>();
        RegisterSetOne<v_ladderkill, 1, 12>();
        RegisterSetOne<v_spawn, 3, 13>();
        RegisterSetTwo<14, v_tarx, 1400, v_tary, 258>();
        GameInstanceCode(kRoom, 15, false, &HardModeOnly<15>);
        GameInstanceCode(kRoom, 16, false, &HardModeOnly<16>);
        RegisterSetTwo<17, v_myid, 15, v_lid, 3>();
        RegisterSetOne<v_lid, 4, 18>();
        RegisterSetOne<v_lid, 5, 19>();
        RegisterSetOne<v_lid, 6, 20>();
        RegisterSetTwo<21, v_moveDir, -1, v_moveDist, 64>();
        RegisterSetOne<v_bottom, 2, 22>();
        RegisterSetOne<v_lid, 7, 23>();
    }
};
const Registration g_registration;

}  // namespace
