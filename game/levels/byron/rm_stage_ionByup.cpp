// rm_stage_ionByup: the Spike Canyon below Vulcan Heat and Carbon Dunes. The
// room code dims the room and stops the rain; the instance codes keep one
// arrival by the room the player comes from, give the three exits their rooms,
// fill the chests and the lying item, make the one-way steps and the fire
// pillars, number the puzzle plates and link them and the snake boss to the
// doors they open, set the workstation's note and the teleporter's target.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionByup";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionByup_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Code 0: the arrival from anywhere but Vulcan Heat and Carbon Dunes.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_inside, rm::rm_stage_darkfire});
    return frame.ret();
}

// The item 75 lying at strength 1, never wasted.
UNIT(3) {
    FRAME(3);
    frame.line(1);
    Var(self, v_lid) = 3;
    Var(self, v_myid) = 75;
    Var(self, v_myStrength) = 1;
    Var(self, v_canWaste) = 0;
    return frame.ret();
}

// The snake boss: its head (segment 0), whose end sets flag 2.
UNIT(22) {
    FRAME(22);
    frame.line(1);
    Var(self, v_myId) = 0;
    Var(self, v_unlockid) = 2;
    return frame.ret();
}

UNIT(29) {
    FRAME(29);
    frame.line(1);
    StageCode_LootRoll(frame, 6, 1, 3, 1);
    return frame.ret();
}

UNIT(33) {
    FRAME(33);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 443);
    return frame.ret();
}

UNIT(36) {
    FRAME(36);
    frame.line(1);
    Var(self, v_tarx) = 1000;
    Var(self, v_tary) = 2100;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {3, &Code3}, {22, &Code22}, {29, &Code29}, {33, &Code33}, {36, &Code36}});
    }
};
const Registration g_registration;

}  // namespace
