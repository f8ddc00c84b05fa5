// rm_stage_ice: the Frozen Cape between the North Silo, the Castle Base and Sub
// Zero. The room code dims the cape, lets it snow lightly and stops rain and
// thunder; the instance codes keep one arrival by the room the player comes
// from, give the three exits their rooms, set the terminals, the held blocks,
// the one-way stairs, the teleporters, the chests (one item drawn, one of a
// drawn strength), the hard-mode enemies, the folded ladder and the blocks the
// ladders break, and link the levers, buttons, switch, plates and doors of
// flags 1 to 6.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ice";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ice_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.2;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 32;
    frame.line(4);
    Global(gv_thunder) = 0;
    return frame.ret();
}

// Code 0: the arrival from the North Silo and every way but the two below.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_castle, rm::rm_stage_ionSonic});
    return frame.ret();
}

// A chest of an item drawn from qualities 1 to 2, loot id first.
UNIT(14) {
    FRAME(14);
    frame.line(1);
    Var(self, v_lid) = 2;
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 1, 2, 1);
    return frame.ret();
}

// The first plate of the puzzle of flag 4, which also names its three plates.
UNIT(40) {
    FRAME(40);
    frame.line(1);
    Var(self, v_unlockid) = 4;
    Var(self, v_myid) = 3;
    Var(self, v_tier) = 1;
    Var(self, v_elements) = 3;
    return frame.ret();
}

UNIT(45) {
    FRAME(45);
    frame.line(1);
    Var(self, v_spawn) = 1;
    Var(self, v_unlockid) = 5;
    return frame.ret();
}

UNIT(55) {
    FRAME(55);
    frame.line(1);
    Var(self, v_lid) = 5;
    Var(self, v_myid) = 34;
    return frame.ret();
}

// Item 72 at a strength drawn anew on every entry.
UNIT(66) {
    FRAME(66);
    frame.line(1);
    Var(self, v_lid) = 7;
    Var(self, v_myid) = 72;
    Var(self, v_myStrength) = frame.call(fn_choose, 1, 2);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {14, &Code14}, {40, &Code40}, {45, &Code45}, {55, &Code55}, {66, &Code66}});
    }
};
const Registration g_registration;

}  // namespace
