// rm_stage_ionSewer: Sewer Access, the sewer hall between Sub Access, Root Vent
// and the hatch up to Ion Armory. The room code clears darkness and rain; the
// instance codes give the three exits their rooms, keep one arrival by the room
// the player comes from, and set the one-way shelves, the pair of teleporters,
// the waiting lift, the blocks floating in the channels, the flyer spawners, the
// levers with their door and folded ladder, the pick-ups and the falling ladder.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionSewer";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionSewer_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Code 4: the arrival for every player who comes neither from Sub Access nor
// from Ion Armory.
UNIT(4) {
    FRAME(4);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionDive))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionArmory))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 4, false, &Code4);
    }
};
const Registration g_registration;

}  // namespace
