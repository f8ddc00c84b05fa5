// rm_stage_ionBytop: the Hangar Lab at the top of the Hangar Climb. The room
// code lights the room fully and stops the rain; the instance codes give the
// way down its room, link the outer lever to the two doors of flag 1 and the
// two levers that stay down to the inner door of flag 2, fill the chest and
// set the artifact's pick-up.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_darkness("darkness");
GameVariable v_rain("rain");

GameVariable v_unlockid("unlockid");
GameVariable v_destination("destination");
GameVariable v_reverse("reverse");
GameVariable v_lid("lid");
GameVariable v_artifactId("artifactId");

constexpr char kRoom[] = "rm_stage_ionBytop";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define UNIT(n) RValue* Code##n(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_ionBytop_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0;
    frame.line(2);
    Global(v_rain) = 0;
    return frame.ret();
}

// Units that set only an unlock id.
template <int32_t Number, int32_t Unlock>
RValue* Linked(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = Unlock;
    return frame.ret();
}

// Codes 2 and 7: levers of flag 2 that stay in place once pulled.
template <int32_t Number>
RValue* StayingLever(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = 2;
    Var(self, v_reverse) = 0;
    return frame.ret();
}

UNIT(1) {
    FRAME(1);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionClimb;
    return frame.ret();
}

UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_lid) = 2;
    return frame.ret();
}

UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_lid) = 1;
    Var(self, v_artifactId) = 6;
    return frame.ret();
}

#undef UNIT
#undef FRAME

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Linked<0, 1>);
        GameInstanceCode(kRoom, 6, false, &Linked<6, 1>);
        GameInstanceCode(kRoom, 8, false, &Linked<8, 1>);
        GameInstanceCode(kRoom, 3, false, &Linked<3, 2>);
        GameInstanceCode(kRoom, 2, false, &StayingLever<2>);
        GameInstanceCode(kRoom, 7, false, &StayingLever<7>);
        const struct {
            int32_t number;
            CompiledScriptFunction code;
        } units[] = {{1, &Code1}, {4, &Code4}, {5, &Code5}};
        for (const auto& unit : units) GameInstanceCode(kRoom, unit.number, false, unit.code);
    }
};
const Registration g_registration;

}  // namespace
