// rm_stage_fall: Steam Ravine between The Descent above and Excavation below. The
// room code clears darkness, rain and snow; the instance codes keep one arrival by
// whether the player comes from Excavation, give the exits their rooms, mark the
// blocks the ladders clear, number the terminals, link the switches to the doors
// and the folded ladder, aim the teleporters, set the mover and the moving pads,
// the one-way and breakable blocks, the hard-mode enemies, the loot, the lasers
// and the uplink counter that switches one of them off.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_fall";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_fall_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// Code 0: the arrival from anywhere but Excavation.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_underground});
    return frame.ret();
}

// The block going left 120 and back.
UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_mo_dist_max) = 120;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 1;
    Var(self, v_dir) = -1;
    return frame.ret();
}

// The hidden ladder of two pieces, unfolded by flag 1.
UNIT(18) {
    FRAME(18);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_spawn) = 2;
    Var(self, v_hide) = 1;
    return frame.ret();
}

UNIT(40) {
    FRAME(40);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_underground});
    return frame.ret();
}

UNIT(52) {
    FRAME(52);
    frame.line(1);
    Var(self, v_myid) = 33;
    Var(self, v_myStrength) = 4;
    Var(self, v_lid) = 3;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {4, &Code4}, {18, &Code18}, {40, &Code40}, {52, &Code52}});
    }
};
const Registration g_registration;

}  // namespace
