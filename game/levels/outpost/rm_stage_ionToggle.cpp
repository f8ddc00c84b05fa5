// rm_stage_ionToggle: Moon Portal, the OUTPOST 23 hub between World Gates,
// Moontrap, Moon Cave and CereLab D. The room code clears the darkness and the
// rain; the instance codes give the four exits their rooms, keep one arrival per
// way in, and set the room's chests, orbs, one-way steps, catapult pad, door,
// lever, laser and notes.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/outpost/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionToggle";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionToggle_Create, self, other, argc, args);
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
