// rm_stage_ionIcewater: Ice Water, the flooded hall between Castle Base and
// Ice Cliff. The room code sets a slight darkness and turns rain, snow and
// thunder off; the instance codes keep one arrival by the room the player
// comes from, give the two exits their rooms, link the switches and their
// doors, fill the chests (one drawn, one for a high karma), set the cycling
// lasers, the crates and the note.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionIcewater";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionIcewater_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.2;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    frame.line(4);
    Global(gv_thunder) = 0;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    Var(self, v_lid) = 1;
    Var(self, v_sBig) = 1;
    return frame.ret();
}

UNIT(1) {
    FRAME(1);
    frame.line(1);
    Var(self, v_lid) = 2;
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_lid) = 4;
    Var(self, v_myid) = 52;
    return frame.ret();
}

// The arrival from Castle Base or anywhere else: gone when the player comes from Ice Cliff.
UNIT(5) {
    FRAME(5);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_giant});
    return frame.ret();
}

// A big chest for a karma of 5 or more.
UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_lid) = 3;
    Var(self, v_sBig) = 1;
    Var(self, v_iKarma) = 5;
    return frame.ret();
}

UNIT(19) {
    FRAME(19);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 429);
    return frame.ret();
}

UNIT(21) {
    FRAME(21);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_giant});
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {1, &Code1}, {4, &Code4}, {5, &Code5}, {7, &Code7}, {19, &Code19},
                              {21, &Code21}});
    }
};
const Registration g_registration;

}  // namespace
