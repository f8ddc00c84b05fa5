// rm_stage_park: the Toxic Pit under the Main Gate, the way down to the Gaea Camp.
// The room code darkens the room, sets the rain and stops the snow; the instance codes
// give the two exits their rooms, keep one arrival by whether the player comes from the
// Gaea Camp, set the two toxic pools that drain with link 1 (already drained for a player
// who comes from the Gaea Camp), the uplink terminals and their counter, the chests and
// item, the teleporters' targets, the link groups, the cycling laser and the hard-mode enemies.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/gaea/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_park";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_park_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 64;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// A toxic pool that drains by Drop px with link 1; for a player who comes from the
// Gaea Camp it is drained already and out of the link.
template <int32_t Number, int32_t Drop>
TEMPLATE_UNIT(DrainingPool) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_drawfx) = 1;
    frame.line(2);
    Var(self, v_unlockid) = 1;
    frame.line(3);
    Var(self, v_unlockup) = Drop;
    frame.line(4);
    if (StageCode_CameFrom(rm::rm_stage_ionGaeaCity)) {
        frame.line(5);
        Builtin(self, b_y) = Builtin(self, b_y).get() + CValue(Drop);
        frame.line(6);
        Var(self, v_unlockid) = 0;
        frame.line(7);
        Var(self, v_unlockup) = 0;
    }
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 2, false, &DrainingPool<2, 192>);
        GameInstanceCode(kRoom, 13, false, &DrainingPool<13, 280>);
        GameInstanceCode(kRoom, 16, false, &Units::SetTwo<16, v_tarx, 1300, v_tary, 80>);
        GameInstanceCode(kRoom, 17, false, &Units::SetTwo<17, v_tarx, 180, v_tary, 130>);
    }
};
const Registration g_registration;

}  // namespace
