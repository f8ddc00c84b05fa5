// rm_stage_ionCave: Moon Cave, the deep cave under the Moon Portal. The room
// code clears the darkness and the rain; the instance codes give the way back
// its room, set the cave's six link groups (the two timed switches with their
// catapult pads and cycling lasers, the levers and their doors, the shortcut
// ladder, the moon boots' blueprint), the two teleporters' targets, the chests
// and pick-ups, and the two blocks the shortcut ladder breaks through.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_darkness("darkness");
GameVariable v_rain("rain");

GameVariable v_destination("destination");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_unlockid("unlockid");
GameVariable v_iMode("iMode");
GameVariable v_iTimerInit("iTimerInit");
GameVariable v_moveDist("moveDist");
GameVariable v_onOff("onOff");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_artifactId("artifactId");
GameVariable v_spawn("spawn");
GameVariable v_ladderkill("ladderkill");

constexpr char kRoom[] = "rm_stage_ionCave";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define TEMPLATE_UNIT(name) \
    RValue* name(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)
#define UNIT(n) TEMPLATE_UNIT(Code##n)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_ionCave_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0;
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

// The timed switch of link 3, which holds its link far longer than the plate's own time.
UNIT(8) {
    FRAME(8);
    frame.line(1);
    Var(self, v_unlockid) = 3;
    Var(self, v_iMode) = 1;
    Var(self, v_iTimerInit) = 32000;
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
        RegisterSetOne<v_lid, 1, 0, 15>();
        RegisterSetOne<v_destination, rm::rm_stage_ionToggle, 1>();
        RegisterSetTwo<v_unlockid, 1, v_iMode, 1, 2>();
        RegisterSetTwo<v_unlockid, 1, v_moveDist, 0, 3, 4, 5, 23>();
        RegisterSetOne<v_unlockid, 2, 6, 7, 13>();
        GameInstanceCode(kRoom, 8, false, &Code8);
        RegisterSetTwo<v_unlockid, 3, v_moveDist, 0, 9, 10, 11>();
        RegisterSetOne<v_unlockid, 6, 12, 17>();
        RegisterSetTwo<v_tarx, 560, v_tary, 1700, 14>();
        RegisterSetTwo<v_unlockid, 5, v_artifactId, 10, 16>();
        RegisterSetOne<v_lid, 2, 18>();
        RegisterSetTwo<v_unlockid, 4, v_spawn, 4, 19>();
        RegisterSetOne<v_ladderkill, 1, 20, 21>();
        RegisterSetTwo<v_lid, 3, v_myid, 46, 22>();
        RegisterSetTwo<v_unlockid, 3, v_onOff, 1, 24>();
        RegisterSetTwo<v_unlockid, 1, v_onOff, 1, 25>();
        RegisterSetTwo<v_lid, 4, v_myid, 52, 26>();
        RegisterSetTwo<v_tarx, 1500, v_tary, 2000, 27>();
        RegisterSetTwo<v_lid, 5, v_myid, 46, 28>();
    }
};
const Registration g_registration;

}  // namespace
