// rm_stage_ionOutrap: Harvester I, the harvester behind the Temple of Ai where
// the harvester decision is taken. The room code darkens the hall and stops the
// rain; the instance codes give the exit its room, set the chest, the two link
// groups the decision opens (doors and lamps; the one-way steps of link 2), the
// other one-way steps and the line the trigger speaks.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/outpost/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionOutrap";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionOutrap_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 4, 9, 16 and 19: one-way steps of link 2.
template <int32_t Number>
TEMPLATE_UNIT(LinkedStep) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_platform) = 1;
    Var(self, v_unlockid) = 2;
    return frame.ret();
}

template <int32_t... Numbers>
void RegisterLinkedSteps() {
    (GameInstanceCode(kRoom, Numbers, false, &LinkedStep<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterLinkedSteps<4, 9, 16, 19>();
    }
};
const Registration g_registration;

}  // namespace
