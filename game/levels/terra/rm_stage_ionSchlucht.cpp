// rm_stage_ionSchlucht: Wind Valley, the windy valley between Sentinel Hub and
// Canyon Pass. The room code dims the room and clears rain, snow and thunder;
// the instance codes give the two exits their rooms, keep one arrival by
// whether the player comes from Sentinel Hub, and set the respawning psi orbs
// over the valley, the standing jump fields, the one-way block, the levers with
// their doors, lasers and blocks, the pick-ups, the step that sits lower in
// harder modes and the two transmission units of the cable task.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionSchlucht";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionSchlucht_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.4;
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
    if (!StageCode_CameFrom(rm::rm_stage_ionFloor)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(1) {
    FRAME(1);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionFloor)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The step sits 4 px lower for each unit of hardcore and hard mode.
UNIT(25) {
    FRAME(25);
    frame.line(1);
    Builtin(self, b_y) = Builtin(self, b_y).get() + (Global(gv_hardcore).get() + Global(gv_hardmode).get()) * CValue(4);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 1, false, &Code1);
        GameInstanceCode(kRoom, 25, false, &Code25);
    }
};
const Registration g_registration;

}  // namespace
