// rm_stage_vr: VR Space 01, the virtual room of the Flooded Lab's gate. The
// room code clears the darkness and the rain; the instance codes set the mini
// laser's patrol, the two chests and the two pick-ups, and the one-way steps.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/betaverse/folder_names.h"
#include "game/levels/common/room_units.h"

namespace {

constexpr char kRoom[] = "rm_stage_vr";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_vr_Create, self, other, argc, args);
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
