// rm_stage_ionRoad: the Hyper Rail, the ship's arena between the Geo Notch and
// the Metal Abyss. The room code brings rain and thunder, no snow and dims the
// room; the instance codes keep one arrival by whether the player came from the
// Metal Abyss, give the two exits their rooms, make the jetpack station refill,
// tie the door to the ship's flag and fill the big chest.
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
GameVariable v_thunder("thunder");
GameVariable v_darkness("darkness");

GameVariable v_destination("destination");
GameVariable v_iRefresh("iRefresh");
GameVariable v_unlockid("unlockid");
GameVariable v_sBig("sBig");
GameVariable v_lid("lid");

constexpr char kRoom[] = "rm_stage_ionRoad";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define UNIT(n) RValue* Code##n(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_ionRoad_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_rain) = 144;
    frame.line(2);
    Global(v_snow) = 0;
    frame.line(3);
    Global(v_thunder) = 1;
    frame.line(4);
    Global(v_darkness) = 0.4;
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

// The arrival from anywhere but the Metal Abyss.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_pool});
    return frame.ret();
}

// The arrival from the Metal Abyss.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_pool});
    return frame.ret();
}

// The big chest.
UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_sBig) = 1;
    frame.line(2);
    Var(self, v_lid) = 1;
    return frame.ret();
}

#undef UNIT
#undef FRAME

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 2, false, &SetOne<2, v_destination, rm::rm_stage_pool>);
        GameInstanceCode(kRoom, 3, false, &SetOne<3, v_destination, rm::rm_stage_transfer>);
        GameInstanceCode(kRoom, 4, false, &SetOne<4, v_iRefresh, 1>);
        GameInstanceCode(kRoom, 5, false, &SetOne<5, v_unlockid, 1>);
        const struct {
            int32_t number;
            CompiledScriptFunction code;
        } units[] = {{0, &Code0}, {1, &Code1}, {6, &Code6}};
        for (const auto& unit : units) GameInstanceCode(kRoom, unit.number, false, unit.code);
    }
};
const Registration g_registration;

}  // namespace
