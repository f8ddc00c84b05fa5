// rm_stage_ionByronTrap: Harvester III beyond Heat City. The room code darkens the
// room and stops the rain; the instance codes give the exit its room, fill the
// vault's chest, tie the switches and the vault's doors to flag 1, the steps' end
// blocks to flag 2 and the power core to flag 3, and mark the one-way steps.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionByronTrap";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionByronTrap_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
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
