// rm_stage_transfer: the Geo Notch between Vulcan Heat, the Hyper Rail and the
// Carbon Dunes. The room code lights the room fully; the instance codes keep
// exactly one arrival by the room the player comes from, give the three exits
// their rooms, set the lift going, fill the chests and the lying item (whose
// strength follows the difficulty's sign), keep seven enemies for the harder
// modes and cut the floor's reflection.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_transfer";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_transfer_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    return frame.ret();
}

// The arrival from anywhere but the Carbon Dunes and the Hyper Rail.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_darkfire, rm::rm_stage_ionRoad});
    return frame.ret();
}

// The arrival from the Hyper Rail.
UNIT(3) {
    FRAME(3);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionRoad});
    return frame.ret();
}

// The lift that waits for the player and goes 96 px.
UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_wait) = 1;
    frame.line(2);
    Var(self, v_dir) = 1;
    frame.line(3);
    Var(self, v_mo_dist_max) = 96;
    frame.line(4);
    Var(self, v_move) = 2;
    return frame.ret();
}

// Item 36, one strength up in the harder modes and one down below normal.
UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_lid) = 1;
    frame.line(2);
    Var(self, v_myid) = 36;
    frame.line(3);
    Var(self, v_myStrength) = frame.call(fn_sign, Global(gv_hardmode).get().real()) + CValue(2);
    return frame.ret();
}

// The arrival from the Carbon Dunes.
UNIT(8) {
    FRAME(8);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_darkfire});
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {3, &Code3}, {4, &Code4}, {6, &Code6}, {8, &Code8}});
    }
};
const Registration g_registration;

}  // namespace
