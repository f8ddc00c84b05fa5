// rm_stage_ionTower: Moontrap, the moon tower between Moon Portal and the Orbit
// Lift. The room code clears the darkness and the rain; the instance codes keep
// one arrival by the room the player comes from, give the two exits their rooms
// and set the big chest, the standing catapult pads, the flyer spawner, the
// terminal, the cycling lasers, the one-way platforms, the teleporter pair and
// the four link groups (levers, doors, the laser gate and the key panel).
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/outpost/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionTower";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionTower_Create, self, other, argc, args);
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
