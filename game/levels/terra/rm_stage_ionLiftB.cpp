// rm_stage_ionLiftB: the Cryo Vent, a tall vent under Northbridge that drops to
// a cryo chamber. The room code darkens the room and stops the rain; the
// instance codes give the exit its room and set the mini teleporters' targets,
// the catapult pad's track, the lever and the lift it starts, the item spawner
// and the pick-ups, the two big chests sharing one pick-up number.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionLiftB";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionLiftB_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
    }
};
const Registration g_registration;

}  // namespace
