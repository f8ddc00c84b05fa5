// rm_stage_ionIcar: the Icar Portal, where the World Gates lead onto ICAR. The
// room code dims the room and lets it snow lightly; the instance codes keep one
// arrival by the room the player comes from, give the three exits their rooms,
// link the button, the levers and their doors, fill the chests and the two
// pick-ups, keep the hard-mode enemies and set the note and the button hint.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionIcar";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionIcar_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.2;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 64;
    frame.line(4);
    Global(gv_thunder) = 0;
    return frame.ret();
}

// The hold-button hint over the button of group 1.
UNIT(15) {
    FRAME(15);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_keytype) = 5;
    Var(self, v_keytype_set) = 5;
    Var(self, v_kbtype) = 9;
    Var(self, v_kbtype_set) = 5;
    Var(self, v_showHold) = 1;
    return frame.ret();
}

UNIT(16) {
    FRAME(16);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 403);
    return frame.ret();
}

// The arrival from any other room: the World Gates, a load.
UNIT(20) {
    FRAME(20);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_sky, rm::rm_stage_ionWind});
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{15, &Code15}, {16, &Code16}, {20, &Code20}});
    }
};
const Registration g_registration;

}  // namespace
