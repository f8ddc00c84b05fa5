// rm_stage_ionToxic: the Acid Den between the Gaea Portal and the Gaea Bunker.
// The room code darkens the room and stops the rain; the instance codes give the
// two exits their rooms, keep one arrival by the room the player comes from, roll
// the two chests' pick-ups, set the third chest, the one-way platforms over the
// acid and the lamp's radius.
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
GameVariable v_rain("rain");

GameVariable v_destination("destination");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_platform("platform");
GameVariable v_light_initial_radius("light_initial_radius");

constexpr char kRoom[] = "rm_stage_ionToxic";

// The name of instance code n of this room (its pre-creation code when PreCreate).
template <int32_t Number, bool PreCreate = false>
const char* UnitName() {
    static const std::string name =
        std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + (PreCreate ? "_PreCreate" : "_Create");
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define TEMPLATE_UNIT(name) \
    RValue* name(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)
#define UNIT(n) TEMPLATE_UNIT(Code##n)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_ionToxic_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0.8;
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

template <int32_t Number, int32_t Room>
TEMPLATE_UNIT(ExitTo) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_destination) = Room;
    return frame.ret();
}

// Codes 1 and 2: chests whose pick-up is drawn from the random drops.
template <int32_t Number, int32_t Slot>
TEMPLATE_UNIT(RandomLoot) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Slot;
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

// Code 5: the lamp's radius, before its Create event.
RValue* Lamp5(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame(UnitName<5, true>(), self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_light_initial_radius) = 128;
    return frame.ret();
}

// Gone for a player who comes from the Gaea Bunker.
UNIT(7) {
    FRAME(7);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionWild});
    return frame.ret();
}

// Kept only for a player who comes from the Gaea Bunker.
UNIT(16) {
    FRAME(16);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionWild});
    return frame.ret();
}

#undef UNIT
#undef TEMPLATE_UNIT
#undef FRAME

template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &ExitTo<0, rm::rm_stage_ionDark>);
        GameInstanceCode(kRoom, 1, false, &RandomLoot<1, 1>);
        GameInstanceCode(kRoom, 2, false, &RandomLoot<2, 2>);
        RegisterSetOne<v_platform, 1, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 17>();
        GameInstanceCode(kRoom, 5, true, &Lamp5);
        GameInstanceCode(kRoom, 7, false, &Code7);
        GameInstanceCode(kRoom, 16, false, &Code16);
        GameInstanceCode(kRoom, 18, false, &ExitTo<18, rm::rm_stage_ionWild>);
        RegisterSetOne<v_lid, 3, 19>();
    }
};
const Registration g_registration;

}  // namespace
