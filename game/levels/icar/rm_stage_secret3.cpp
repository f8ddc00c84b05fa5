// rm_stage_secret3: the Rooftop over the Frozen Lab, a tower of ledges climbed
// on sliding catapult pads. The room code clears the darkness; the instance
// codes give the way down its room, set the pads' tracks, the breakable
// blocks and the two teleporters' targets, and fill the chests.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_darkness("darkness");

GameVariable v_destination("destination");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_myStrength("myStrength");
GameVariable v_moveDir("moveDir");
GameVariable v_moveDist("moveDist");
GameVariable v_destroyable("destroyable");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");

constexpr char kRoom[] = "rm_stage_secret3";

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
    ScriptFrame frame("tsk_Room_rm_stage_secret3_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0;
    return frame.ret();
}

template <int32_t Number, const GameVariable& Variable, int32_t Value>
TEMPLATE_UNIT(SetOne) {
    FRAME(Number);
    frame.line(1);
    Var(self, Variable) = Value;
    return frame.ret();
}

// The sliding catapult pads: 128 px out to the side given, and back.
template <int32_t Number, int32_t Dir>
TEMPLATE_UNIT(Pad) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_moveDir) = Dir;
    Var(self, v_moveDist) = 128;
    return frame.ret();
}

// Codes 28 and 29: the teleporters and the points they send the player to.
template <int32_t Number, int32_t X, int32_t Y>
TEMPLATE_UNIT(Teleporter) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_tarx) = X;
    Var(self, v_tary) = Y;
    return frame.ret();
}

// Codes 30 and 31: chests of a fixed item.
template <int32_t Number, int32_t Item, int32_t Slot>
TEMPLATE_UNIT(ItemChest) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = Item;
    Var(self, v_lid) = Slot;
    return frame.ret();
}

TEMPLATE_UNIT(Code0) {
    FRAME(0);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_sky;
    return frame.ret();
}

TEMPLATE_UNIT(Code27) {
    FRAME(27);
    frame.line(1);
    Var(self, v_lid) = 4;
    Var(self, v_myid) = 27;
    Var(self, v_myStrength) = 3;
    return frame.ret();
}

#undef TEMPLATE_UNIT
#undef FRAME

template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

template <int32_t Dir, int32_t... Numbers>
void RegisterPads() {
    (GameInstanceCode(kRoom, Numbers, false, &Pad<Numbers, Dir>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        RegisterSetOne<v_lid, 2, 1, 6, 7, 8, 9, 10, 16>();
        RegisterSetOne<v_lid, 1, 5>();
        RegisterSetOne<v_lid, 3, 26>();
        RegisterPads<1, 2, 3, 4, 18, 19, 21, 22>();
        RegisterPads<-1, 11, 12, 13, 14, 15, 17, 20>();
        RegisterSetOne<v_destroyable, 1, 23, 24, 25>();
        GameInstanceCode(kRoom, 27, false, &Code27);
        GameInstanceCode(kRoom, 28, false, &Teleporter<28, 23, 887>);
        GameInstanceCode(kRoom, 29, false, &Teleporter<29, 600, 140>);
        GameInstanceCode(kRoom, 30, false, &ItemChest<30, 12, 5>);
        GameInstanceCode(kRoom, 31, false, &ItemChest<31, 15, 6>);
    }
};
const Registration g_registration;

}  // namespace
