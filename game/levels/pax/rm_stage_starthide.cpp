// rm_stage_starthide: the Flux Booster, the Clone Center's side room where the
// mode switches pick global.noob. The instance codes link the exit back, the
// lever and door of unlock 1, the hard-mode-only enemies, the loot, the
// trader's stock and the values of the switches and lamps.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_starthide";

// The room sets no weather: the rain of the room the player came from goes on.
RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_starthide_Create, self, other, argc, args);
    return frame.ret();
}

// A vertical run 128 px down from the placed position, then hard mode only.
UNIT(7) {
    FRAME(7);
    frame.line(1);
    StageCode_PathPoints(frame, {{0, 0}, {0, 128}});
    frame.line(6);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 7, false, &Code7);
    }
};
const Registration g_registration;

}  // namespace
