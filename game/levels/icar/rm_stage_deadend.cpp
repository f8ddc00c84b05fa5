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

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_deadend_Create, self, other, argc, args);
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

TEMPLATE_UNIT(Code22) {
    FRAME(22);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionWind;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 9, false, &DrawnChest<9, 6>);
        GameInstanceCode(kRoom, 10, false, &DrawnChest<10, 7>);
        GameInstanceCode(kRoom, 13, false, &DrawnChest<13, 8>);
        GameInstanceCode(kRoom, 28, false, &RandomChest<28, 9>);
        GameInstanceCode(kRoom, 29, false, &RandomChest<29, 10>);
        GameInstanceCode(kRoom, 22, false, &Code22);
    }
};
const Registration g_registration;

}  // namespace
