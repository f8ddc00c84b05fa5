// rm_stage_underwater: the Sub Dock. The room code clears rain and snow; the
// instance codes keep the water still, number the terminals and loot, link the
// switches, doors, barrier and the shortcut button with its message, set the
// platforms, the laser mines' fields, the teleporter, the hint, the cabin's
// frame, the big chest and the two exits, keep the enemies of each difficulty
// and one arrival by whether the player came from Scout Rift.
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

GameVariable v_move("move");
GameVariable v_tid("tid");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_platform("platform");
GameVariable v_unlockid("unlockid");
GameVariable v_destination("destination");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_trigid("trigid");
GameVariable v_showMsg("showMsg");
GameVariable v_xdis("xdis");
GameVariable v_ydis("ydis");
GameVariable v_sBig("sBig");

constexpr char kRoom[] = "rm_stage_underwater";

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
    ScriptFrame frame("tsk_Room_rm_stage_underwater_Create", self, other, result, argc, argv);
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

// The instances of one difficulty.
UNIT_T(HardMode, int32_t Level) {
    FRAME(Number);
    frame.line(1);
    StageCode_HardModeFilter(frame, Level);
    return frame.ret();
}

// The laser mines of the harder modes: the filter before or after the field.
UNIT_T(HardLaserMine, int32_t XDis, int32_t YDis, bool FilterFirst) {
    FRAME(Number);
    frame.line(1);
    if constexpr (FilterFirst) StageCode_HardModeFilter(frame, 1);
    frame.line(2);
    Var(self, v_xdis) = XDis;
    frame.line(3);
    Var(self, v_ydis) = YDis;
    if constexpr (!FilterFirst) {
        frame.line(4);
        StageCode_HardModeFilter(frame, 1);
    }
    return frame.ret();
}

// The arrival for every way in but Scout Rift.
UNIT(5) {
    FRAME(5);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_transit});
    return frame.ret();
}

UNIT(29) {
    FRAME(29);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_transit;
    return frame.ret();
}

UNIT(30) {
    FRAME(30);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_industrial;
    return frame.ret();
}

// The shortcut button and its message.
UNIT(39) {
    FRAME(39);
    frame.line(1);
    Var(self, v_unlockid) = 4;
    frame.line(2);
    Var(self, v_showMsg) = frame.call(fn_scr_text, 367);
    return frame.ret();
}

// The arrival from Scout Rift.
UNIT(58) {
    FRAME(58);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_transit});
    return frame.ret();
}

// The cabin shows its first frame.
UNIT(65) {
    FRAME(65);
    frame.line(1);
    Builtin(self, b_image_index) = 0;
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

template <int32_t Level, int32_t... Numbers>
void RegisterHardMode() {
    (GameInstanceCode(kRoom, Numbers, false, &HardMode<Numbers, Level>), ...);
}

template <int32_t... Numbers>
void RegisterEmpty() {
    (GameInstanceCode(kRoom, Numbers, false, &Empty<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        const struct {
            int32_t number;
            CompiledScriptFunction code;
        } units[] = {
            {5, &Code5}, {29, &Code29}, {30, &Code30}, {39, &Code39}, {58, &Code58}, {65, &Code65},
        };
        for (const auto& unit : units) GameInstanceCode(kRoom, unit.number, false, unit.code);
        RegisterEmpty<1, 55, 56, 57>();
        RegisterHardMode<1, 36, 37, 38, 45, 46, 47, 48, 49, 50, 51, 52, 67, 68>();
        RegisterHardMode<0, 70>();
        // The still water, terminals, loot.
        RegisterSetOne<v_move, 0, 0, 2, 3, 4>();
        RegisterSetOne<v_tid, 1, 7>();
        RegisterSetOne<v_tid, 2, 9>();
        RegisterSetOne<v_tid, 3, 6>();
        RegisterSetOne<v_tid, 4, 19>();
        RegisterSetOne<v_lid, 1, 28>();
        RegisterSetOne<v_lid, 2, 18>();
        RegisterSetOne<v_lid, 5, 25>();
        RegisterSetOne<v_lid, 6, 8>();
        RegisterSetOne<v_lid, 7, 27>();
        RegisterSetTwo<24, v_myid, 1, v_lid, 3>();
        RegisterSetTwo<26, v_lid, 4, v_myid, 1>();
        RegisterSetTwo<66, v_sBig, 1, v_lid, 8>();
        // Platforms and links.
        RegisterSetOne<v_platform, 1, 10, 11, 12, 13, 14, 15, 16, 17, 69>();
        RegisterSetOne<v_unlockid, 1, 23, 32>();
        RegisterSetOne<v_unlockid, 2, 22, 31>();
        RegisterSetOne<v_unlockid, 3, 33, 59>();
        RegisterSetOne<v_unlockid, 4, 20, 21>();
        RegisterSetTwo<34, v_tarx, 1000, v_tary, 500>();
        RegisterSetOne<v_trigid, 42, 35>();
        // The laser mines' fields.
        RegisterSetTwo<40, v_xdis, -160, v_ydis, -72>();
        RegisterSetOne<v_ydis, -72, 41>();
        RegisterSetOne<v_xdis, -160, 42>();
        RegisterSetTwo<43, v_xdis, 56, v_ydis, 56>();
        RegisterSetTwo<44, v_xdis, -56, v_ydis, -56>();
        RegisterSetTwo<53, v_xdis, -56, v_ydis, -56>();
        RegisterSetTwo<54, v_xdis, 56, v_ydis, 56>();
        GameInstanceCode(kRoom, 60, false, &HardLaserMine<60, 48, -48, true>);
        GameInstanceCode(kRoom, 61, false, &HardLaserMine<61, -48, 48, true>);
        GameInstanceCode(kRoom, 62, false, &HardLaserMine<62, -48, 48, false>);
        GameInstanceCode(kRoom, 63, false, &HardLaserMine<63, 48, -48, false>);
        GameInstanceCode(kRoom, 64, false, &HardLaserMine<64, 48, -16, false>);
    }
};
const Registration g_registration;

}  // namespace
