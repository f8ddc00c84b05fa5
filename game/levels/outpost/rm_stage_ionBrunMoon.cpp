// rm_stage_ionBrunMoon: CereLab D, the moon lab above the Moon Portal. The room
// code darkens the lab and stops the rain; the instance codes give the way back
// its room, join the lever and the back lab's door in link 1, and set the
// corridor's cycling lasers and the back lab's sweeping laser grid.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/outpost/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionBrunMoon";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionBrunMoon_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 4 and 6-10: the grid's lasers, cycling and gliding 128 px to the right and back.
template <int32_t Number>
TEMPLATE_UNIT(SweepingLaser) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_onOff) = 1;
    Var(self, v_xMove) = 128;
    return frame.ret();
}

template <int32_t... Numbers>
void RegisterSweepingLasers() {
    (GameInstanceCode(kRoom, Numbers, false, &SweepingLaser<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterSweepingLasers<4, 6, 7, 8, 9, 10>();
    }
};
const Registration g_registration;

}  // namespace
