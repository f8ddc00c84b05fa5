// rm_stage_vrxb: Kernel EX, the virtual room behind the Core Factory. The room
// code clears the darkness and the rain; the instance codes give the two laser
// mine shots the right and top sides of their bounce box, and the pick-ups and
// the chest their flags, items and, for the Re-Loader, its quality.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_darkness("darkness");
GameVariable v_rain("rain");

GameVariable v_xmax("xmax");
GameVariable v_ymin("ymin");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_myStrength("myStrength");

constexpr char kRoom[] = "rm_stage_vrxb";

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
    ScriptFrame frame("tsk_Room_rm_stage_vrxb_Create", self, other, result, argc, argv);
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

// The Re-Loader at the highest quality.
TEMPLATE_UNIT(Code8) {
    FRAME(8);
    frame.line(1);
    Var(self, v_lid) = 5;
    Var(self, v_myid) = 63;
    Var(self, v_myStrength) = 4;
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
        RegisterSetTwo<v_xmax, 128, v_ymin, -48, 1>();
        RegisterSetTwo<v_xmax, 160, v_ymin, -32, 2>();
        RegisterSetTwo<v_lid, 1, v_myid, 45, 3>();
        RegisterSetTwo<v_lid, 2, v_myid, 9, 4>();
        RegisterSetOne<v_lid, 3, 5>();
        RegisterSetTwo<v_lid, 4, v_myid, 12, 6, 7>();
        GameInstanceCode(kRoom, 8, false, &Code8);
    }
};
const Registration g_registration;

}  // namespace
