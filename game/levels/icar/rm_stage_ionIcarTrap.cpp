// rm_stage_ionIcarTrap: Harvester II, ICAR's harvester hall between Ice Cliff
// and Frozen Cape. The room code darkens the hall and turns rain and snow off;
// the instance codes give the two exits their rooms, link the harvester to
// its vault's doors, set the one-way platforms (two of them linked), the
// vault's chest and the note.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionIcarTrap";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionIcarTrap_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

UNIT(1) {
    FRAME(1);
    frame.line(1);
    Var(self, v_lid) = 1;
    return frame.ret();
}

UNIT(12) {
    FRAME(12);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 442);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{1, &Code1}, {12, &Code12}});
    }
};
const Registration g_registration;

}  // namespace
