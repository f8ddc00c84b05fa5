// rm_stage_ionBytop: the Hangar Lab at the top of the Hangar Climb. The room
// code lights the room fully and stops the rain; the instance codes give the
// way down its room, link the outer lever to the two doors of flag 1 and the
// two levers that stay down to the inner door of flag 2, fill the chest and
// set the artifact's pick-up.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionBytop";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionBytop_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

UNIT(1) {
    FRAME(1);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionClimb;
    return frame.ret();
}

UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_lid) = 2;
    return frame.ret();
}

UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_lid) = 1;
    Var(self, v_artifactId) = 6;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{1, &Code1}, {4, &Code4}, {5, &Code5}});
    }
};
const Registration g_registration;

}  // namespace
