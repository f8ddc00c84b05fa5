// rm_stage_giant: Ice Cliff, the cliff between Ice Water and Harvester II. The
// room code turns darkness, rain and thunder off and lets it snow; the instance
// codes keep one arrival by the room the player comes from, give the two exits
// their rooms, set the crumbling bridge, the one-way platforms, the lift, the
// blocks that give way to an arrival, the four teleporters, the chests (one
// drawn gear item), the sale stand, the switches and doors, the terminals, the
// plate and the hard-mode extras.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_giant";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_giant_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 96;
    frame.line(4);
    Global(gv_thunder) = 0;
    return frame.ret();
}

// The arrival from Ice Water or anywhere else: gone when the player comes from Harvester II.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionIcarTrap});
    return frame.ret();
}

// The lift from the middle ledge down to the right ledge and back.
UNIT(9) {
    FRAME(9);
    frame.line(1);
    Var(self, v_dir) = 1;
    Var(self, v_mo_dist_max) = 112;
    Var(self, v_move) = 2;
    return frame.ret();
}

// A gear item of quality 1 to 3.
UNIT(19) {
    FRAME(19);
    frame.line(1);
    Var(self, v_lid) = 2;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 1, 3, 2);
    return frame.ret();
}

UNIT(60) {
    FRAME(60);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionIcarTrap});
    return frame.ret();
}

// The sale stand of item 46, its four sold flags 6 to 9.
UNIT(72) {
    FRAME(72);
    frame.line(1);
    Var(self, v_lid1) = 6;
    Var(self, v_lid2) = 7;
    Var(self, v_lid3) = 8;
    Var(self, v_lid4) = 9;
    Var(self, v_object) = 46;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {9, &Code9}, {19, &Code19}, {60, &Code60}, {72, &Code72}});
    }
};
const Registration g_registration;

}  // namespace
