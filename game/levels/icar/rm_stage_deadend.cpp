// rm_stage_deadend: the Dead End beyond the Ice Ravine, a closed lab whose
// cells are joined only by teleporters. The room code clears darkness and rain
// and lets it snow; the instance codes give the way back its room, fill the
// chests (four with fixed items, five with drawn ones), aim the teleporters
// of the two rows of cells, set the terminal, keep the hard-mode enemies and
// link the lever, the switch, the puzzle plates and their doors.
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
GameVariable v_snow("snow");

GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_tid("tid");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_destination("destination");
GameVariable v_unlockid("unlockid");

constexpr char kRoom[] = "rm_stage_deadend";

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
    ScriptFrame frame("tsk_Room_rm_stage_deadend_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0;
    frame.line(2);
    Global(v_rain) = 0;
    frame.line(3);
    Global(v_snow) = 48;
    return frame.ret();
}

template <int32_t Number, const GameVariable& Variable, int32_t Value>
TEMPLATE_UNIT(SetOne) {
    FRAME(Number);
    frame.line(1);
    Var(self, Variable) = Value;
    return frame.ret();
}

// Codes 0 to 2 and 12: chests of a fixed item under their loot id.
template <int32_t Number, int32_t Item, int32_t Slot>
TEMPLATE_UNIT(ItemChest) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = Item;
    Var(self, v_lid) = Slot;
    return frame.ret();
}

// Codes 9, 10 and 13: chests whose item is drawn from qualities 1 to 3.
template <int32_t Number, int32_t Slot>
TEMPLATE_UNIT(DrawnChest) {
    FRAME(Number);
    frame.line(1);
    StageCode_LootRoll(frame, Slot, 1, 3, 0);
    return frame.ret();
}

// Codes 28 and 29: chests whose item is drawn for the stage's loot level.
template <int32_t Number, int32_t Slot>
TEMPLATE_UNIT(RandomChest) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    Var(self, v_lid) = Slot;
    return frame.ret();
}

template <int32_t Number>
TEMPLATE_UNIT(HardOnly) {
    FRAME(Number);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// Codes 14 to 21: the cells' teleporters and the points they send the player to.
template <int32_t Number, int32_t X, int32_t Y>
TEMPLATE_UNIT(Teleporter) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_tarx) = X;
    Var(self, v_tary) = Y;
    return frame.ret();
}

// Codes 30 to 33: the puzzle plates of flag 2 and their digits.
template <int32_t Number, int32_t Digit>
TEMPLATE_UNIT(Plate) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = Digit;
    Var(self, v_unlockid) = 2;
    return frame.ret();
}

TEMPLATE_UNIT(Code22) {
    FRAME(22);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionWind;
    return frame.ret();
}

#undef TEMPLATE_UNIT
#undef FRAME

template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

template <int32_t... Numbers>
void RegisterHardOnly() {
    (GameInstanceCode(kRoom, Numbers, false, &HardOnly<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &ItemChest<0, 21, 2>);
        GameInstanceCode(kRoom, 1, false, &ItemChest<1, 22, 3>);
        GameInstanceCode(kRoom, 2, false, &ItemChest<2, 24, 5>);
        GameInstanceCode(kRoom, 12, false, &ItemChest<12, 23, 4>);
        RegisterSetOne<v_lid, 1, 3>();
        RegisterSetOne<v_lid, 11, 34>();
        RegisterHardOnly<4, 5, 6, 7>();
        RegisterSetOne<v_unlockid, 1, 8, 24>();
        RegisterSetOne<v_unlockid, 2, 25>();
        RegisterSetOne<v_unlockid, 4, 23, 26, 27>();
        RegisterSetOne<v_tid, 3, 11>();
        GameInstanceCode(kRoom, 9, false, &DrawnChest<9, 6>);
        GameInstanceCode(kRoom, 10, false, &DrawnChest<10, 7>);
        GameInstanceCode(kRoom, 13, false, &DrawnChest<13, 8>);
        GameInstanceCode(kRoom, 28, false, &RandomChest<28, 9>);
        GameInstanceCode(kRoom, 29, false, &RandomChest<29, 10>);
        GameInstanceCode(kRoom, 14, false, &Teleporter<14, 184, 352>);
        GameInstanceCode(kRoom, 15, false, &Teleporter<15, 536, 352>);
        GameInstanceCode(kRoom, 16, false, &Teleporter<16, 352, 352>);
        GameInstanceCode(kRoom, 17, false, &Teleporter<17, 704, 352>);
        GameInstanceCode(kRoom, 18, false, &Teleporter<18, 184, 272>);
        GameInstanceCode(kRoom, 19, false, &Teleporter<19, 360, 272>);
        GameInstanceCode(kRoom, 20, false, &Teleporter<20, 536, 272>);
        GameInstanceCode(kRoom, 21, false, &Teleporter<21, 704, 272>);
        GameInstanceCode(kRoom, 22, false, &Code22);
        GameInstanceCode(kRoom, 30, false, &Plate<30, 4>);
        GameInstanceCode(kRoom, 31, false, &Plate<31, 3>);
        GameInstanceCode(kRoom, 32, false, &Plate<32, 2>);
        GameInstanceCode(kRoom, 33, false, &Plate<33, 1>);
    }
};
const Registration g_registration;

}  // namespace
