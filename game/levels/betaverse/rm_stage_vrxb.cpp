// rm_stage_vrxb: Kernel EX, the virtual room behind the Core Factory. The room
// code clears the darkness and the rain; the instance codes give the two laser
// mine shots the right and top sides of their bounce box, and the pick-ups and
// the chest their flags, items and, for the Re-Loader, its quality.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/betaverse/folder_names.h"
#include "game/levels/common/room_units.h"

namespace {

constexpr char kRoom[] = "rm_stage_vrxb";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_vrxb_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// The Re-Loader at the highest quality.
TEMPLATE_UNIT(Code8) {
    FRAME(8);
    frame.line(1);
    Var(self, v_lid) = 5;
    Var(self, v_myid) = 63;
    Var(self, v_myStrength) = 4;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 8, false, &Code8);
    }
};
const Registration g_registration;

}  // namespace
