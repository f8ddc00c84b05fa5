// rm_stage_ionCave: Moon Cave, the deep cave under the Moon Portal. The room
// code clears the darkness and the rain; the instance codes give the way back
// its room, set the cave's six link groups (the two timed switches with their
// catapult pads and cycling lasers, the levers and their doors, the shortcut
// ladder, the moon boots' blueprint), the two teleporters' targets, the chests
// and pick-ups, and the two blocks the shortcut ladder breaks through.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/outpost/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionCave";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionCave_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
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
