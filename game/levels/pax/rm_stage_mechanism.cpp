// rm_stage_mechanism: Mechanism. The room code clears darkness, rain and snow;
// the instance codes keep the arrival of the way the player came (from CereLab
// C or not), give the exits, the flags of the doors, switches, ladders, lasers
// and counter, the crumbling and breakable blocks, the block spawners' blocks,
// the platforms and the two shuttles, the terminals, the teleporters' targets,
// the notes and the loot, and keep the enemies each difficulty admits.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_filters.h"
#include "game/script_names.h"

namespace {

GameVariable v_darkness("darkness");
GameVariable v_rain("rain");
GameVariable v_snow("snow");

GameVariable v_noCam("noCam");
GameVariable v_unlockid("unlockid");
GameVariable v_lockid("lockid");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_tid("tid");
GameVariable v_spawn("spawn");
GameVariable v_ladderkill("ladderkill");
GameVariable v_platform("platform");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_destination("destination");
GameVariable v_destroyable("destroyable");
GameVariable v_bottom("bottom");
GameVariable v_noteText("noteText");
GameVariable v_sBig("sBig");
GameVariable v_blockType("blockType");
GameVariable v_dir("dir");
GameVariable v_mo_dist_max("mo_dist_max");
GameVariable v_move("move");
GameVariable v_iTerminal("iTerminal");
GameVariable v_onOff("onOff");

constexpr char kRoom[] = "rm_stage_mechanism";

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
    ScriptFrame frame("tsk_Room_rm_stage_mechanism_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0;
    frame.line(2);
    Global(v_rain) = 0;
    frame.line(3);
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

// The enemies each difficulty admits.
UNIT_T(HardModeOnly, int32_t Level) {
    FRAME(Number);
    frame.line(1);
    frame.call(fn_scr_hardmode_kill, Level);
    return frame.ret();
}

// The pick-ups of random loot, drawn anew on every start.
UNIT_T(RandomLoot, int32_t Slot) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Slot;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

// The notes.
UNIT_T(Note, int32_t Text) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, Text);
    return frame.ret();
}

// The shuttles on the moving platforms' line.
UNIT_T(Shuttle, int32_t Direction) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_platform) = 1;
    frame.line(2);
    Var(self, v_dir) = Direction;
    frame.line(3);
    Var(self, v_mo_dist_max) = 96;
    frame.line(4);
    Var(self, v_bottom) = 1;
    frame.line(5);
    Var(self, v_move) = 1;
    return frame.ret();
}

// The arrival for every way in but CereLab C.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionPaxBrun)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The arrival from CereLab C.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionPaxBrun)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(42) {
    FRAME(42);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ladders;
    return frame.ret();
}

UNIT(43) {
    FRAME(43);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionPaxBrun;
    return frame.ret();
}

#undef UNIT_T
#undef FRAME
#undef UNIT

template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

template <const GameVariable& First, int32_t FirstValue, const GameVariable& Second, int32_t SecondValue,
          int32_t... Numbers>
void RegisterSetTwo() {
    (GameInstanceCode(kRoom, Numbers, false, &SetTwo<Numbers, First, FirstValue, Second, SecondValue>), ...);
}

template <int32_t Level, int32_t... Numbers>
void RegisterHardModeOnly() {
    (GameInstanceCode(kRoom, Numbers, false, &HardModeOnly<Numbers, Level>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 1, false, &Code1);
        GameInstanceCode(kRoom, 42, false, &Code42);
        GameInstanceCode(kRoom, 43, false, &Code43);
        RegisterSetTwo<v_noCam, 1, v_unlockid, 1, 2, 3, 4>();
        RegisterSetOne<v_unlockid, 1, 53, 54, 55, 56, 109>();
        RegisterSetOne<v_lid, 1, 5>();
        RegisterSetOne<v_lid, 2, 6>();
        RegisterSetOne<v_lid, 3, 7>();
        RegisterSetOne<v_lid, 6, 23>();
        RegisterSetOne<v_tid, 1, 8>();
        RegisterSetOne<v_tid, 2, 21>();
        RegisterSetOne<v_tid, 3, 22>();
        RegisterSetOne<v_tid, 4, 26>();
        RegisterSetOne<v_unlockid, 2, 9, 44>();
        RegisterSetTwo<v_spawn, 2, v_unlockid, 3, 10>();
        RegisterSetOne<v_unlockid, 3, 45>();
        RegisterSetOne<v_ladderkill, 1, 11, 12, 16, 18, 19, 25, 28, 101>();
        RegisterSetTwo<v_spawn, 1, v_unlockid, 4, 13>();
        RegisterSetOne<v_unlockid, 4, 46>();
        RegisterSetOne<v_unlockid, 5, 14, 15, 49>();
        RegisterSetTwo<v_spawn, 1, v_unlockid, 6, 17>();
        RegisterSetOne<v_unlockid, 6, 47>();
        RegisterSetTwo<v_spawn, 1, v_unlockid, 7, 20>();
        RegisterSetOne<v_unlockid, 7, 48>();
        RegisterSetTwo<v_unlockid, 8, v_spawn, 2, 24>();
        RegisterSetTwo<v_unlockid, 9, v_spawn, 4, 27>();
        RegisterSetOne<v_platform, 1, 29, 30, 31, 32, 33, 34, 35, 36>();
        RegisterHardModeOnly<2, 37, 107, 108, 111>();
        RegisterHardModeOnly<1, 38, 39, 110, 112, 113, 114, 115>();
        RegisterSetTwo<v_tarx, 480, v_tary, 56, 40>();
        RegisterSetTwo<v_tarx, 24, v_tary, 304, 41>();
        RegisterSetTwo<v_lockid, 1, v_noCam, 1, 50, 51, 52>();
        GameInstanceCode(kRoom, 57, false, &RandomLoot<57, 4>);
        GameInstanceCode(kRoom, 93, false, &RandomLoot<93, 9>);
        RegisterSetTwo<v_lid, 5, v_myid, 43, 58>();
        RegisterSetOne<v_destroyable, 1, 59, 60, 61, 62, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 79, 80>();
        RegisterSetTwo<v_bottom, 0, v_destroyable, 1, 78, 83, 84, 85, 86, 87, 88, 89>();
        GameInstanceCode(kRoom, 63, false, &Note<63, 70>);
        GameInstanceCode(kRoom, 106, false, &Note<106, 71>);
        RegisterSetTwo<v_lid, 7, v_sBig, 1, 81>();
        RegisterSetTwo<v_lid, 8, v_sBig, 1, 82>();
        RegisterSetTwo<v_lid, 10, v_sBig, 1, 119>();
        RegisterSetOne<v_blockType, obj::o_block_round16, 90, 94, 95, 96, 97, 98, 99, 100>();
        GameInstanceCode(kRoom, 91, false, &Shuttle<91, -1>);
        GameInstanceCode(kRoom, 92, false, &Shuttle<92, 1>);
        RegisterSetTwo<v_unlockid, 10, v_spawn, 9, 102>();
        RegisterSetOne<v_unlockid, 10, 103>();
        RegisterSetTwo<v_unlockid, 10, v_onOff, 1, 120>();
        RegisterSetOne<v_unlockid, 11, 104, 105>();
        RegisterSetTwo<v_iTerminal, 1, v_unlockid, 12, 116>();
        RegisterSetOne<v_unlockid, 12, 117, 118>();
    }
};
const Registration g_registration;

}  // namespace
