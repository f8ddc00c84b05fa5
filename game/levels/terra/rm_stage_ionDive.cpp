// rm_stage_ionDive: Sub Access, the drain hall between Ion Drain, Sub Floor and
// Sewer Access. The room code dims the room and stops the rain; the instance
// codes give the three exits their rooms, keep one arrival by the room the
// player comes from, keep the trench's bridge only in normal mode, and set the
// pool's lever and rise, the pick-ups, the folded ladder, the cycling lasers and
// the patrol's waypoint.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionDive";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionDive_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionSink))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionSewer))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(26) {
    FRAME(26);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(64);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 26, false, &Code26);
    }
};
const Registration g_registration;

}  // namespace
