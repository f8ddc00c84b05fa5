// rm_stage_lift: the Gene Pools. The room code clears rain and snow; the
// instance codes set the runs of the nine moving platforms and the platform
// flags, the links of terminals, loot, switches, doors and barriers (flag 9
// switches one set on and the other off, without camera pans), the three
// teleporters' targets, the moving jump pads, the loot rolls, the crumbling
// blocks' random hold and the three exits, and keep one arrival by the room
// the player came from.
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

GameVariable v_wait("wait");
GameVariable v_dir("dir");
GameVariable v_mo_dist_max("mo_dist_max");
GameVariable v_bottom("bottom");
GameVariable v_move("move");
GameVariable v_platform("platform");
GameVariable v_unlockid("unlockid");
GameVariable v_lockid("lockid");
GameVariable v_noCam("noCam");
GameVariable v_lid("lid");
GameVariable v_tid("tid");
GameVariable v_myid("myid");
GameVariable v_spawn("spawn");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_moveDir("moveDir");
GameVariable v_moveDist("moveDist");
GameVariable v_ladderkill("ladderkill");
GameVariable v_destroyable("destroyable");
GameVariable v_destination("destination");

constexpr char kRoom[] = "rm_stage_lift";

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
    ScriptFrame frame("tsk_Room_rm_stage_lift_Create", self, other, result, argc, argv);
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

// The moving platforms: whether they wait for the player (1) and their start
// direction (0: left as the block sets it), their run, held in place, the
// axis (1 across, 2 up and down), a platform, and the flag that starts them (0: none).
UNIT_T(MovingPlatform, int32_t Wait, int32_t Dir, int32_t Distance, int32_t Move, int32_t Unlock) {
    FRAME(Number);
    frame.line(1);
    if constexpr (Wait != 0) Var(self, v_wait) = Wait;
    if constexpr (Dir != 0) Var(self, v_dir) = Dir;
    Var(self, v_mo_dist_max) = Distance;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = Move;
    Var(self, v_platform) = 1;
    if constexpr (Unlock != 0) Var(self, v_unlockid) = Unlock;
    return frame.ret();
}

// The instances flag 9 switches without moving the camera: by unlockid or by lockid.
UNIT_T(QuietLink, const GameVariable& Link) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_noCam) = 1;
    frame.line(2);
    Var(self, Link) = 9;
    return frame.ret();
}

// The loot containers: their slot, then a random item.
UNIT_T(LootContainer, int32_t Slot) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Slot;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

// The crumbling blocks: each draws how it holds (stays, falls near the player, gives way underfoot).
template <int32_t Number>
RValue* RandomHold(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_bottom) = frame.call(fn_irandom_range, 1, 3);
    return frame.ret();
}

// The arrival for every way in but the Sentry Tower and Cryo Research.
UNIT(2) {
    FRAME(2);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_tower, rm::rm_stage_production});
    return frame.ret();
}

// The arrival from the Sentry Tower.
UNIT(5) {
    FRAME(5);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_tower});
    return frame.ret();
}

// The arrival from Cryo Research.
UNIT(30) {
    FRAME(30);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_production});
    return frame.ret();
}

UNIT(39) {
    FRAME(39);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_lab;
    return frame.ret();
}

UNIT(40) {
    FRAME(40);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_production;
    return frame.ret();
}

UNIT(95) {
    FRAME(95);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_tower;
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

template <int32_t Number, int32_t Wait, int32_t Dir, int32_t Distance, int32_t Move, int32_t Unlock>
void RegisterMovingPlatform() {
    GameInstanceCode(kRoom, Number, false, &MovingPlatform<Number, Wait, Dir, Distance, Move, Unlock>);
}

template <const GameVariable& Link, int32_t... Numbers>
void RegisterQuietLinks() {
    (GameInstanceCode(kRoom, Numbers, false, &QuietLink<Numbers, Link>), ...);
}

template <int32_t... Numbers>
void RegisterRandomHolds() {
    (GameInstanceCode(kRoom, Numbers, false, &RandomHold<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        // Arrivals and exits.
        GameInstanceCode(kRoom, 2, false, &Code2);
        GameInstanceCode(kRoom, 5, false, &Code5);
        GameInstanceCode(kRoom, 30, false, &Code30);
        GameInstanceCode(kRoom, 39, false, &Code39);
        GameInstanceCode(kRoom, 40, false, &Code40);
        GameInstanceCode(kRoom, 95, false, &Code95);
        // The moving platforms: wait, direction, run, axis, starting flag.
        RegisterMovingPlatform<0, 1, 0, 372, 2, 4>();
        RegisterMovingPlatform<1, 0, -1, 128, 2, 0>();
        RegisterMovingPlatform<4, 1, 1, 104, 1, 6>();
        RegisterMovingPlatform<6, 0, 0, 112, 2, 0>();
        RegisterMovingPlatform<9, 0, 1, 196, 1, 0>();
        RegisterMovingPlatform<14, 0, -1, 96, 2, 0>();
        RegisterMovingPlatform<20, 1, 1, 128, 1, 0>();
        RegisterMovingPlatform<23, 1, -1, 96, 2, 8>();
        RegisterMovingPlatform<31, 0, 1, 256, 1, 0>();
        RegisterSetOne<v_platform, 1, 3, 7, 8, 11, 12, 13, 19, 21, 22, 85, 86, 87, 88>();
        // Loot slots, terminals, items.
        RegisterSetOne<v_lid, 2, 10>();
        RegisterSetOne<v_lid, 1, 18>();
        RegisterSetOne<v_lid, 5, 25>();
        RegisterSetOne<v_lid, 7, 36>();
        RegisterSetOne<v_tid, 1, 26>();
        RegisterSetOne<v_tid, 2, 27>();
        RegisterSetOne<v_tid, 3, 28>();
        RegisterSetOne<v_tid, 4, 29>();
        GameInstanceCode(kRoom, 69, false, &LootContainer<69, 3>);
        GameInstanceCode(kRoom, 70, false, &LootContainer<70, 4>);
        GameInstanceCode(kRoom, 71, false, &LootContainer<71, 6>);
        RegisterSetTwo<93, v_lid, 8, v_myid, 11>();
        RegisterSetTwo<94, v_lid, 9, v_myid, 10>();
        // Unlock links.
        RegisterSetOne<v_unlockid, 1, 57, 66>();
        RegisterSetOne<v_unlockid, 2, 68>();
        RegisterSetOne<v_unlockid, 3, 58, 67>();
        RegisterSetOne<v_unlockid, 4, 43>();
        RegisterSetOne<v_unlockid, 5, 15, 16, 17, 44>();
        RegisterSetOne<v_unlockid, 6, 45>();
        RegisterSetOne<v_unlockid, 7, 59, 65>();
        RegisterSetOne<v_unlockid, 8, 24, 46>();
        RegisterSetOne<v_unlockid, 9, 60, 61, 62, 63, 64>();
        RegisterSetOne<v_unlockid, 10, 42>();
        RegisterSetTwo<41, v_unlockid, 10, v_spawn, 1>();
        RegisterQuietLinks<v_unlockid, 32, 35, 38, 89>();
        RegisterQuietLinks<v_lockid, 33, 34, 37>();
        // The plate puzzle of flag 2.
        RegisterSetTwo<50, v_myid, 3, v_unlockid, 2>();
        RegisterSetTwo<51, v_myid, 1, v_unlockid, 2>();
        RegisterSetTwo<52, v_myid, 2, v_unlockid, 2>();
        RegisterSetTwo<53, v_myid, 4, v_unlockid, 2>();
        // Teleporters and moving jump pads.
        RegisterSetTwo<47, v_tarx, 928, v_tary, 928>();
        RegisterSetTwo<48, v_tarx, 454, v_tary, 800>();
        RegisterSetTwo<49, v_tarx, 928, v_tary, 928>();
        RegisterSetTwo<54, v_moveDir, -1, v_moveDist, 128>();
        RegisterSetTwo<55, v_moveDir, 1, v_moveDist, 128>();
        RegisterSetTwo<56, v_moveDir, -1, v_moveDist, 128>();
        // Blocks.
        RegisterSetOne<v_ladderkill, 1, 72>();
        RegisterRandomHolds<73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84>();
        RegisterSetOne<v_destroyable, 1, 90, 91, 92>();
    }
};
const Registration g_registration;

}  // namespace
