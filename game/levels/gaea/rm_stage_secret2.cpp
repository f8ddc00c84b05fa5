// rm_stage_secret2: the Blind Alley under the Dark Forest, a dark shaft of ledges and
// teleporters. The room code darkens the room and stops thunder and rain; the instance
// codes give the exit its room, set the chests and items, the link groups, the unlit
// toxic pools, the teleporters' targets, the breakable block and the hard-mode enemies.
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
GameVariable v_thunder("thunder");
GameVariable v_rain("rain");

GameVariable v_destination("destination");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_unlockid("unlockid");
GameVariable v_light("light");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_destroyable("destroyable");

constexpr char kRoom[] = "rm_stage_secret2";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define TEMPLATE_UNIT(name) \
    RValue* name(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_secret2_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0.9;
    frame.line(2);
    Global(v_thunder) = 0;
    frame.line(3);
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

// A teleporter's target point.
template <int32_t Number, int32_t X, int32_t Y>
TEMPLATE_UNIT(Target) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_tarx) = X;
    frame.line(2);
    Var(self, v_tary) = Y;
    return frame.ret();
}

// From difficulty 1 up.
template <int32_t Number>
TEMPLATE_UNIT(HardModeOnly) {
    FRAME(Number);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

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
        RegisterSetOne<v_lid, 2, 0>();
        RegisterSetOne<v_lid, 4, 1>();
        RegisterSetOne<v_lid, 3, 2>();
        RegisterSetOne<v_lid, 6, 3>();
        RegisterSetOne<v_lid, 5, 4>();
        RegisterSetOne<v_lid, 8, 5>();
        RegisterSetOne<v_unlockid, 1, 6, 9>();
        RegisterSetOne<v_light, 0, 7, 13, 15, 30>();
        RegisterSetOne<v_destination, rm::rm_stage_forest, 8>();
        GameInstanceCode(kRoom, 10, false, &Target<10, 31, 73>);
        GameInstanceCode(kRoom, 11, false, &Target<11, 40, 304>);
        GameInstanceCode(kRoom, 12, false, &Target<12, 310, 60>);
        GameInstanceCode(kRoom, 14, false, &Target<14, 40, 70>);
        GameInstanceCode(kRoom, 16, false, &HardModeOnly<16>);
        GameInstanceCode(kRoom, 17, false, &HardModeOnly<17>);
        GameInstanceCode(kRoom, 18, false, &Target<18, 250, 80>);
        GameInstanceCode(kRoom, 19, false, &Target<19, 30, 80>);
        RegisterSetOne<v_lid, 7, 20>();
        RegisterSetOne<v_lid, 9, 21>();
        RegisterSetOne<v_unlockid, 2, 22, 23>();
        GameInstanceCode(kRoom, 24, false, &Target<24, 40, 300>);
        RegisterSetOne<v_destroyable, 1, 25>();
        RegisterSetTwo<v_myid, 44, v_lid, 10, 26>();
        RegisterSetTwo<v_lid, 11, v_myid, 12, 27>();
        RegisterSetTwo<v_lid, 12, v_myid, 12, 28>();
        RegisterSetTwo<v_lid, 12, v_myid, 10, 29>();
        GameInstanceCode(kRoom, 31, false, &Target<31, 32, 144>);
        GameInstanceCode(kRoom, 32, false, &Target<32, 96, 768>);
    }
};
const Registration g_registration;

}  // namespace
