// rm_stage_vr2: VR Space CC, the virtual room of the Main Gate's gate. The
// room code clears the darkness and the rain; the instance codes let three
// blocks fall into the floor's gap and give the three Xenomass pick-ups their
// flags.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/betaverse/folder_names.h"
#include "game/levels/common/room_units.h"

namespace {

constexpr char kRoom[] = "rm_stage_vr2";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_vr2_Create, self, other, argc, args);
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
