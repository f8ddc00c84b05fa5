// rm_stage_techroad: Center Road. The room code brings thunder without rain
// under a darkness of 0.4; the instance codes give the terminals their numbers,
// keep the arrival of the way the player came (from the Energy Hub or not), set
// the teleporter's target, the exits (one of them invisible), the plate
// puzzle and its number plates, the flags of switch, lever, doors and barrier,
// the breakable blocks, the loot and the note, and keep three enemies for the
// harder modes.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_filters.h"
#include "game/script_names.h"

namespace {

GameVariable v_rain("rain");
GameVariable v_thunder("thunder");
GameVariable v_darkness("darkness");
GameVariable v_snow("snow");

GameVariable v_tid("tid");
GameVariable v_ladderkill("ladderkill");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_destination("destination");
GameVariable v_myid("myid");
GameVariable v_unlockid("unlockid");
GameVariable v_spawn("spawn");
GameVariable v_destroyable("destroyable");
GameVariable v_lid("lid");
GameVariable v_num("num");
GameVariable v_noteText("noteText");

constexpr char kRoom[] = "rm_stage_techroad";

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

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_techroad_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_rain) = 0;
    frame.line(2);
    Global(v_thunder) = 1;
    frame.line(3);
    Global(v_darkness) = 0.4;
    frame.line(4);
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

// The enemies that only the harder modes keep.
UNIT_T(HardModeOnly, int32_t Level) {
    FRAME(Number);
    frame.line(1);
    frame.call(fn_scr_hardmode_kill, Level);
    return frame.ret();
}

// The arrival for every way in but the Energy Hub.
UNIT(2) {
    FRAME(2);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_bossroom)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The arrival from the Energy Hub.
UNIT(19) {
    FRAME(19);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_bossroom)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_tarx) = 3232;
    frame.line(2);
    Var(self, v_tary) = 80;
    return frame.ret();
}

UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_bossroom;
    return frame.ret();
}

UNIT(21) {
    FRAME(21);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionCorridor;
    return frame.ret();
}

// The invisible way down to the Recycler.
UNIT(31) {
    FRAME(31);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    frame.line(2);
    Var(self, v_destination) = rm::rm_stage_ionCorridor;
    return frame.ret();
}

UNIT(32) {
    FRAME(32);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 494);
    return frame.ret();
}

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

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterSetOne<v_tid, 1, 0>();
        RegisterSetOne<v_tid, 2, 1>();
        RegisterSetOne<v_tid, 3, 3>();
        RegisterSetOne<v_tid, 4, 4>();
        GameInstanceCode(kRoom, 2, false, &Code2);
        GameInstanceCode(kRoom, 19, false, &Code19);
        RegisterSetOne<v_ladderkill, 1, 5>();
        GameInstanceCode(kRoom, 6, false, &Code6);
        GameInstanceCode(kRoom, 7, false, &Code7);
        GameInstanceCode(kRoom, 21, false, &Code21);
        GameInstanceCode(kRoom, 31, false, &Code31);
        RegisterSetTwo<8, v_myid, 4, v_unlockid, 1>();
        RegisterSetTwo<9, v_myid, 1, v_unlockid, 1>();
        RegisterSetTwo<10, v_myid, 2, v_unlockid, 1>();
        RegisterSetTwo<11, v_myid, 3, v_unlockid, 1>();
        RegisterSetTwo<13, v_unlockid, 1, v_spawn, 1>();
        RegisterSetOne<v_unlockid, 2, 24, 26, 27>();
        RegisterSetOne<v_unlockid, 3, 14, 33>();
        GameInstanceCode(kRoom, 12, false, &HardModeOnly<12, 1>);
        GameInstanceCode(kRoom, 22, false, &HardModeOnly<22, 2>);
        GameInstanceCode(kRoom, 23, false, &HardModeOnly<23, 2>);
        RegisterSetOne<v_destroyable, 1, 15, 16, 17, 34>();
        RegisterSetOne<v_lid, 1, 18>();
        RegisterSetOne<v_lid, 2, 20>();
        RegisterSetTwo<25, v_lid, 3, v_myid, 14>();
        RegisterSetTwo<35, v_myid, 2, v_lid, 3>();
        RegisterSetTwo<36, v_lid, 4, v_myid, 2>();
        RegisterSetTwo<37, v_lid, 5, v_myid, 2>();
        RegisterSetOne<v_num, 4, 28>();
        RegisterSetOne<v_num, 1, 29>();
        RegisterSetOne<v_num, 2, 30>();
        GameInstanceCode(kRoom, 32, false, &Code32);
    }
};
const Registration g_registration;

}  // namespace
