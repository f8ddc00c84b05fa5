// rm_stage_ladders: the Waste Slopes. The room code clears rain and snow; the
// instance codes start the hammers, number the terminals and loot, link the
// switches, doors, barriers and ladder spawners, set the gliding blocks, the
// crumbling bridges, the toxic pit's surface, the unhurtable turrets and their
// fire interval, the teleporters, the sideways lift, the trader's stock and the
// three exits, keep the harder modes' enemies and one arrival by the room the
// player came from.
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

GameVariable v_img("img");
GameVariable v_tid("tid");
GameVariable v_destination("destination");
GameVariable v_drawfx("drawfx");
GameVariable v_dir("dir");
GameVariable v_mo_dist_max("mo_dist_max");
GameVariable v_move("move");
GameVariable v_wait("wait");
GameVariable v_noplatform("noplatform");
GameVariable v_unlockid("unlockid");
GameVariable v_spawn("spawn");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_ladderkill("ladderkill");
GameVariable v_firecd_init("firecd_init");
GameVariable v_takeDamage("takeDamage");
GameVariable v_bottom("bottom");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_end_x("end_x");
GameVariable v_lid1("lid1");
GameVariable v_lid2("lid2");
GameVariable v_lid3("lid3");
GameVariable v_lid4("lid4");

constexpr char kRoom[] = "rm_stage_ladders";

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
#define ROOM_UNIT(name)       \
    template <int32_t Number> \
    RValue* name(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_ladders_Create", self, other, result, argc, argv);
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

ROOM_UNIT(Empty) {
    FRAME(Number);
    return frame.ret();
}

// The enemies of the harder modes.
ROOM_UNIT(HardModeOnly) {
    FRAME(Number);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// The gliding blocks that wait for the player: their start direction and run.
UNIT_T(WaitingGlider, int32_t Dir, int32_t Distance) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_dir) = Dir;
    Var(self, v_mo_dist_max) = Distance;
    Var(self, v_move) = 1;
    Var(self, v_wait) = 1;
    return frame.ret();
}

// The gear: its slot, then an item of the quality range.
UNIT_T(Gear, int32_t Slot, int32_t MinQuality, int32_t MaxQuality) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Slot;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, MinQuality, MaxQuality, 2);
    return frame.ret();
}

// The turrets: firing every 60 steps after their first shot, unhurtable.
ROOM_UNIT(Turret) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_firecd_init) = 60;
    frame.line(2);
    Var(self, v_takeDamage) = 0;
    return frame.ret();
}

// The arrival for every way in but Mechanism and the Desert Zone.
UNIT(3) {
    FRAME(3);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_mechanism, rm::rm_stage_desert});
    return frame.ret();
}

UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_mechanism;
    return frame.ret();
}

UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_tower;
    return frame.ret();
}

// The block under the ceiling: to the right, 100 px, without a platform.
UNIT(24) {
    FRAME(24);
    frame.line(1);
    Var(self, v_dir) = 1;
    Var(self, v_mo_dist_max) = 100;
    Var(self, v_move) = 1;
    Var(self, v_noplatform) = 1;
    return frame.ret();
}

// The arrival from Mechanism.
UNIT(78) {
    FRAME(78);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_mechanism});
    return frame.ret();
}

// The sideways lift: 240 px to the right of where it stands.
UNIT(79) {
    FRAME(79);
    frame.line(1);
    Var(self, v_end_x) = Builtin(self, b_x).get() + CValue(240);
    return frame.ret();
}

// The trader's four stock slots.
UNIT(81) {
    FRAME(81);
    frame.line(1);
    Var(self, v_lid1) = 9;
    Var(self, v_lid2) = 10;
    Var(self, v_lid3) = 11;
    Var(self, v_lid4) = 12;
    return frame.ret();
}

UNIT(82) {
    FRAME(82);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_desert;
    return frame.ret();
}

// The arrival from the Desert Zone.
UNIT(83) {
    FRAME(83);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_desert});
    return frame.ret();
}

#undef ROOM_UNIT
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

template <int32_t... Numbers>
void RegisterTurrets() {
    (GameInstanceCode(kRoom, Numbers, false, &Turret<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        const struct {
            int32_t number;
            CompiledScriptFunction code;
        } units[] = {
            {3, &Code3},   {6, &Code6},   {7, &Code7},   {24, &Code24}, {78, &Code78},
            {79, &Code79}, {81, &Code81}, {82, &Code82}, {83, &Code83},
        };
        for (const auto& unit : units) GameInstanceCode(kRoom, unit.number, false, unit.code);
        GameInstanceCode(kRoom, 13, false, &Empty<13>);
        GameInstanceCode(kRoom, 14, false, &Empty<14>);
        GameInstanceCode(kRoom, 59, false, &HardModeOnly<59>);
        GameInstanceCode(kRoom, 60, false, &HardModeOnly<60>);
        // Hammers, the toxic pit, terminals.
        RegisterSetOne<v_img, 0, 0, 1, 2, 63>();
        RegisterSetOne<v_drawfx, 1, 8>();
        RegisterSetOne<v_tid, 1, 23>();
        RegisterSetOne<v_tid, 2, 4>();
        RegisterSetOne<v_tid, 3, 5>();
        RegisterSetOne<v_tid, 4, 71>();
        // Blocks.
        GameInstanceCode(kRoom, 9, false, &WaitingGlider<9, 1, 224>);
        GameInstanceCode(kRoom, 22, false, &WaitingGlider<22, -1, 128>);
        RegisterSetOne<v_ladderkill, 1, 20, 34, 36, 37>();
        RegisterSetOne<v_bottom, 3, 35, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 62, 64, 65, 67,
                       68, 69, 72, 73, 80>();
        RegisterSetOne<v_bottom, 2, 66>();
        // Links and ladder spawners.
        RegisterSetOne<v_unlockid, 1, 16, 18>();
        RegisterSetOne<v_unlockid, 2, 15, 17>();
        RegisterSetOne<v_unlockid, 3, 19>();
        RegisterSetOne<v_unlockid, 4, 31, 74, 75>();
        RegisterSetOne<v_unlockid, 5, 32, 76, 77>();
        RegisterSetTwo<10, v_unlockid, 7, v_spawn, 12>();
        RegisterSetTwo<21, v_unlockid, 3, v_spawn, 2>();
        RegisterSetTwo<38, v_spawn, 2, v_unlockid, 6>();
        // Loot.
        RegisterSetOne<v_lid, 2, 12>();
        RegisterSetOne<v_lid, 3, 30>();
        RegisterSetOne<v_lid, 5, 41>();
        RegisterSetOne<v_lid, 6, 42>();
        RegisterSetTwo<61, v_lid, 8, v_myid, 18>();
        GameInstanceCode(kRoom, 11, false, &Gear<11, 1, 1, 2>);
        GameInstanceCode(kRoom, 33, false, &Gear<33, 4, 2, 3>);
        GameInstanceCode(kRoom, 70, false, &Gear<70, 7, 2, 2>);
        // Enemies and teleporters.
        RegisterTurrets<25, 26, 27, 28>();
        RegisterSetOne<v_takeDamage, 0, 29>();
        RegisterSetTwo<39, v_tarx, 1000, v_tary, 470>();
        RegisterSetTwo<40, v_tarx, 1260, v_tary, 700>();
    }
};
const Registration g_registration;

}  // namespace
