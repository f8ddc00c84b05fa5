// rm_stage_ionClimb: the Hangar Climb between the Byron Portal below and the
// Hangar Lab above. The room code lights the room fully and stops the rain;
// the instance codes keep one arrival by whether the player comes from the
// Hangar Lab, give the exits their rooms, make the one-way blocks, the
// conveyor blocks and their anchors, the lift and its switch, number the
// puzzle plates for their door, fill the chests, aim the teleporters, set the
// spawner's enemy and the turrets' fire rate.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionClimb";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionClimb_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionBytop});
    return frame.ret();
}

UNIT(2) {
    FRAME(2);
    frame.line(1);
    Var(self, v_ienemy) = obj::o_enemy_fly;
    return frame.ret();
}

UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_lid) = 1;
    Var(self, v_myid) = 64;
    return frame.ret();
}

UNIT(13) {
    FRAME(13);
    frame.line(1);
    Var(self, v_tarx) = 30;
    Var(self, v_tary) = 240;
    return frame.ret();
}

// The target 64 px below the teleporter's own place.
UNIT(15) {
    FRAME(15);
    frame.line(1);
    Var(self, v_tarx) = Builtin(self, b_x).get();
    frame.line(2);
    Var(self, v_tary) = Builtin(self, b_y).get() + CValue(64);
    return frame.ret();
}

// The lift, moving down and up once switch 25 sets flag 2.
UNIT(26) {
    FRAME(26);
    frame.line(1);
    Var(self, v_platform) = 1;
    Var(self, v_mo_dist_max) = 160;
    Var(self, v_dir) = 1;
    Var(self, v_move) = 2;
    Var(self, v_unlockid) = 2;
    return frame.ret();
}

UNIT(32) {
    FRAME(32);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionBytop});
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {2, &Code2}, {6, &Code6}, {13, &Code13}, {15, &Code15}, {26, &Code26},
                              {32, &Code32}});
    }
};
const Registration g_registration;

}  // namespace
