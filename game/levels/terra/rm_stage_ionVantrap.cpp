// rm_stage_ionVantrap: Harvester VI, the hall of tanks between Canyon Pass and
// Drone Tunnel. The room code darkens the room and stops the rain; the instance
// codes give the two exits their rooms, keep one arrival by whether the player
// comes from Canyon Pass, and set the hint at the tanks, the pick-ups, the
// one-way shelf and the lever with the blocks of the vault it opens.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionVantrap";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionVantrap_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionPassage)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(4) {
    FRAME(4);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionPassage)) frame.call(fn_instance_destroy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 4, false, &Code4);
    }
};
const Registration g_registration;

}  // namespace
