// rm_stage_platforms: Logistics. The room code clears rain and snow; the
// instance codes set the moving blocks' runs, the platforms, the flags of the
// doors, barriers, switches and the plate puzzle, the terminals' numbers, the
// two teleporters' targets, the exit, the jump pad, the laser mines' fields,
// the office note, the enemies' patrols, the loot and the trader's stock, the
// breakable blocks and the mirror's limit, and keep one arrival unless the
// player comes from the Cybercomplex; thirteen instances are for the harder modes.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_filters.h"
#include "game/script_names.h"

namespace {

GameVariable v_rain("rain");
GameVariable v_snow("snow");

GameVariable v_bg("bg");
GameVariable v_mo_dist_max("mo_dist_max");
GameVariable v_bottom("bottom");
GameVariable v_move("move");
GameVariable v_dir("dir");
GameVariable v_platform("platform");
GameVariable v_unlockid("unlockid");
GameVariable v_unlockid2("unlockid2");
GameVariable v_tid("tid");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_destination("destination");
GameVariable v_spawn("spawn");
GameVariable v_ladderkill("ladderkill");
GameVariable v_moveDir("moveDir");
GameVariable v_moveDist("moveDist");
GameVariable v_xdis("xdis");
GameVariable v_ydis("ydis");
GameVariable v_noteText("noteText");
GameVariable v_waypoint_tx("waypoint_tx");
GameVariable v_dontmove("dontmove");
GameVariable v_object("object");
GameVariable v_lid1("lid1");
GameVariable v_lid2("lid2");
GameVariable v_lid3("lid3");
GameVariable v_lid4("lid4");
GameVariable v_destroyable("destroyable");
GameVariable v_xCutR("xCutR");

constexpr char kRoom[] = "rm_stage_platforms";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define UNIT(n) \
    RValue* Code##n(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)
#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define UNIT_T(name, ...)          \
    template <int32_t Number, __VA_ARGS__> \
    RValue* name(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_platforms_Create", self, other, result, argc, argv);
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

// The moving blocks: their run, held in place, moving; some start the other way.
UNIT_T(MovingBlock, int32_t Distance, bool Turned) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_mo_dist_max) = Distance;
    frame.line(2);
    Var(self, v_bottom) = 1;
    frame.line(3);
    Var(self, v_move) = 1;
    if (Turned) {
        frame.line(4);
        Var(self, v_dir) = 1;
    }
    return frame.ret();
}

// The laser mines: the extent of their field; some are frozen by a flag, some
// are for the harder modes only (the filter comes after the settings).
UNIT_T(LaserMine, int32_t XDis, int32_t YDis, bool HardOnly) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_xdis) = XDis;
    frame.line(2);
    Var(self, v_ydis) = YDis;
    if (HardOnly) {
        frame.line(3);
        frame.call(fn_scr_hardmode_kill, 1);
    }
    return frame.ret();
}

// The instances that only the harder modes keep.
UNIT_T(HardModeOnly, int32_t Level) {
    FRAME(Number);
    frame.line(1);
    frame.call(fn_scr_hardmode_kill, Level);
    return frame.ret();
}

// The arrival for every way in but the Cybercomplex.
UNIT(3) {
    FRAME(3);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_tech)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(58) {
    FRAME(58);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_production;
    return frame.ret();
}

UNIT(89) {
    FRAME(89);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 84);
    return frame.ret();
}

UNIT(98) {
    FRAME(98);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(64);
    frame.line(2);
    frame.call(fn_scr_hardmode_kill, 1);
    return frame.ret();
}

UNIT(101) {
    FRAME(101);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(112);
    return frame.ret();
}

UNIT(102) {
    FRAME(102);
    frame.line(1);
    Var(self, v_unlockid) = 3;
    Var(self, v_xdis) = 96;
    Var(self, v_ydis) = -72;
    return frame.ret();
}

UNIT(103) {
    FRAME(103);
    frame.line(1);
    Var(self, v_xdis) = -96;
    Var(self, v_ydis) = 72;
    Var(self, v_unlockid) = 3;
    frame.line(4);
    frame.call(fn_scr_hardmode_kill, 1);
    return frame.ret();
}

UNIT(117) {
    FRAME(117);
    frame.line(1);
    Var(self, v_unlockid) = 4;
    Var(self, v_xdis) = -152;
    Var(self, v_ydis) = 80;
    return frame.ret();
}

// The trader: its goods and four stock slots.
UNIT(119) {
    FRAME(119);
    frame.line(1);
    Var(self, v_object) = 16;
    frame.line(2);
    Var(self, v_lid1) = 6;
    Var(self, v_lid2) = 7;
    Var(self, v_lid3) = 8;
    Var(self, v_lid4) = 9;
    return frame.ret();
}

#undef UNIT_T
#undef FRAME
#undef UNIT

template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

template <int32_t Distance, bool Turned, int32_t... Numbers>
void RegisterMovingBlocks() {
    (GameInstanceCode(kRoom, Numbers, false, &MovingBlock<Numbers, Distance, Turned>), ...);
}

template <int32_t XDis, int32_t YDis, bool HardOnly, int32_t... Numbers>
void RegisterLaserMines() {
    (GameInstanceCode(kRoom, Numbers, false, &LaserMine<Numbers, XDis, YDis, HardOnly>), ...);
}

template <int32_t Level, int32_t... Numbers>
void RegisterHardModeOnly() {
    (GameInstanceCode(kRoom, Numbers, false, &HardModeOnly<Numbers, Level>), ...);
}

template <int32_t Number, const GameVariable& First, int32_t FirstValue, const GameVariable& Second,
          int32_t SecondValue>
void RegisterSetTwo() {
    GameInstanceCode(kRoom, Number, false, &SetTwo<Number, First, FirstValue, Second, SecondValue>);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterSetOne<v_bg, 0, 0>();
        RegisterMovingBlocks<64, true, 1, 4, 5, 7>();
        RegisterMovingBlocks<64, false, 2, 6, 39>();
        RegisterMovingBlocks<128, false, 11>();
        GameInstanceCode(kRoom, 3, false, &Code3);
        RegisterSetOne<v_platform, 1, 8, 9, 10, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32>();
        RegisterSetOne<v_unlockid, 1, 12, 13, 14, 15, 16, 17, 18, 19, 34, 35, 38, 66, 67, 68, 69, 70, 71, 72>();
        RegisterSetOne<v_tid, 1, 33>();
        RegisterSetOne<v_unlockid, 3, 36, 123, 124>();
        RegisterSetOne<v_lid, 1, 37>();
        RegisterSetOne<v_tid, 2, 40>();
        RegisterSetOne<v_unlockid, 5, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 73, 74>();
        RegisterSetOne<v_tid, 3, 55>();
        RegisterSetTwo<56, v_tarx, 32, v_tary, 532>();
        RegisterSetTwo<57, v_tarx, 24, v_tary, 180>();
        GameInstanceCode(kRoom, 58, false, &Code58);
        RegisterSetTwo<59, v_unlockid, 4, v_spawn, 4>();
        RegisterSetOne<v_unlockid, 2, 60, 75>();
        RegisterSetOne<v_unlockid, 4, 61>();
        RegisterSetTwo<62, v_myid, 4, v_unlockid, 3>();
        RegisterSetTwo<63, v_myid, 2, v_unlockid, 3>();
        RegisterSetTwo<64, v_myid, 1, v_unlockid, 3>();
        RegisterSetTwo<65, v_myid, 3, v_unlockid, 3>();
        RegisterSetOne<v_tid, 4, 76>();
        RegisterSetOne<v_ladderkill, 1, 77>();
        RegisterSetTwo<78, v_moveDir, 1, v_moveDist, 32>();
        RegisterSetOne<v_unlockid, 6, 79, 80, 91>();
        RegisterSetOne<v_unlockid, 7, 81, 82>();
        RegisterSetOne<v_unlockid, 8, 83, 96, 97>();
        RegisterLaserMines<48, 48, false, 84, 88, 109, 110>();
        RegisterLaserMines<-48, -48, false, 85>();
        RegisterLaserMines<48, 48, true, 86>();
        RegisterLaserMines<-48, 48, false, 87>();
        GameInstanceCode(kRoom, 89, false, &Code89);
        RegisterSetTwo<90, v_unlockid, 7, v_unlockid2, 6>();
        RegisterSetTwo<92, v_unlockid, 8, v_unlockid2, 7>();
        RegisterLaserMines<112, 96, false, 93>();
        RegisterLaserMines<112, 96, true, 94>();
        RegisterLaserMines<-112, -96, false, 95>();
        GameInstanceCode(kRoom, 98, false, &Code98);
        RegisterHardModeOnly<1, 99, 104, 106, 107, 108, 111, 112, 113>();
        RegisterSetOne<v_dontmove, 1, 100>();
        GameInstanceCode(kRoom, 101, false, &Code101);
        GameInstanceCode(kRoom, 102, false, &Code102);
        GameInstanceCode(kRoom, 103, false, &Code103);
        RegisterHardModeOnly<2, 105>();
        RegisterSetTwo<114, v_lid, 2, v_myid, 49>();
        RegisterSetTwo<115, v_lid, 3, v_myid, 49>();
        RegisterSetTwo<116, v_lid, 4, v_myid, 44>();
        GameInstanceCode(kRoom, 117, false, &Code117);
        RegisterSetTwo<118, v_lid, 5, v_myid, 9>();
        GameInstanceCode(kRoom, 119, false, &Code119);
        RegisterSetOne<v_destroyable, 1, 120, 121, 122, 127, 128, 129>();
        RegisterSetTwo<125, v_lid, 11, v_myid, 15>();
        RegisterSetTwo<126, v_lid, 10, v_myid, 19>();
        RegisterSetTwo<130, v_lid, 6, v_myid, 59>();
        RegisterSetTwo<131, v_lid, 7, v_myid, 59>();
        RegisterSetTwo<132, v_lid, 8, v_myid, 59>();
        RegisterSetTwo<133, v_lid, 9, v_myid, 59>();
        RegisterSetOne<v_xCutR, 1006, 134>();
    }
};
const Registration g_registration;

}  // namespace
