// rm_stage_deadend: the Dead End beyond the Ice Ravine, a closed lab whose
// cells are joined only by teleporters. The room code clears darkness and rain
// and lets it snow; the instance codes give the way back its room, fill the
// chests (four with fixed items, five with drawn ones), aim the teleporters
// of the two rows of cells, set the terminal, keep the hard-mode enemies and
// link the lever, the switch, the puzzle plates and their doors.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_deadend";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_deadend_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 48;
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

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Units::SetTwoOnOneLine<0, v_myid, 21, v_lid, 2>);
        GameInstanceCode(kRoom, 1, false, &Units::SetTwoOnOneLine<1, v_myid, 22, v_lid, 3>);
        GameInstanceCode(kRoom, 2, false, &Units::SetTwoOnOneLine<2, v_myid, 24, v_lid, 5>);
        GameInstanceCode(kRoom, 12, false, &Units::SetTwoOnOneLine<12, v_myid, 23, v_lid, 4>);
        Units::RegisterSetOne<v_lid, 1, 3>();
        Units::RegisterSetOne<v_lid, 11, 34>();
        Units::RegisterHardMode<1, 4, 5, 6, 7>();
        Units::RegisterSetOne<v_unlockid, 1, 8, 24>();
        Units::RegisterSetOne<v_unlockid, 2, 25>();
        Units::RegisterSetOne<v_unlockid, 4, 23, 26, 27>();
        Units::RegisterSetOne<v_tid, 3, 11>();
        GameInstanceCode(kRoom, 9, false, &DrawnChest<9, 6>);
        GameInstanceCode(kRoom, 10, false, &DrawnChest<10, 7>);
        GameInstanceCode(kRoom, 13, false, &DrawnChest<13, 8>);
        GameInstanceCode(kRoom, 28, false, &RandomChest<28, 9>);
        GameInstanceCode(kRoom, 29, false, &RandomChest<29, 10>);
        GameInstanceCode(kRoom, 14, false, &Units::Teleporter<14, 184, 352>);
        GameInstanceCode(kRoom, 15, false, &Units::Teleporter<15, 536, 352>);
        GameInstanceCode(kRoom, 16, false, &Units::Teleporter<16, 352, 352>);
        GameInstanceCode(kRoom, 17, false, &Units::Teleporter<17, 704, 352>);
        GameInstanceCode(kRoom, 18, false, &Units::Teleporter<18, 184, 272>);
        GameInstanceCode(kRoom, 19, false, &Units::Teleporter<19, 360, 272>);
        GameInstanceCode(kRoom, 20, false, &Units::Teleporter<20, 536, 272>);
        GameInstanceCode(kRoom, 21, false, &Units::Teleporter<21, 704, 272>);
        GameInstanceCode(kRoom, 22, false, &Code22);
        GameInstanceCode(kRoom, 30, false, &Plate<30, 4>);
        GameInstanceCode(kRoom, 31, false, &Plate<31, 3>);
        GameInstanceCode(kRoom, 32, false, &Plate<32, 2>);
        GameInstanceCode(kRoom, 33, false, &Plate<33, 1>);
    }
};
const Registration g_registration;

}  // namespace
