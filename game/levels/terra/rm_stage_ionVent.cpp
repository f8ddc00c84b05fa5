// rm_stage_ionVent: Root Vent, the root cave of D3V between Sewer Access and
// Sub Floor. The room code dims the room and stops the rain; the instance codes
// give the two exits their rooms, keep one arrival by the room the player comes
// from, and set the pick-ups, the hanging spiders' waypoints, the lever and the
// blocks it removes, the reward locker, the one-way shelf and the blocks drawn
// without their top.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionVent";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionVent_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 10 and 14: a hanging spider's waypoint, 64 px above or below it.
template <int32_t Number, int32_t Offset>
TEMPLATE_UNIT(Hanging) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_ty) = Builtin(self, b_y).get() + CValue(Offset);
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionSewer)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(3) {
    FRAME(3);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionSewer)) frame.call(fn_instance_destroy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 3, false, &Code3);
        GameInstanceCode(kRoom, 8, false, &Units::Empty<8>);
        GameInstanceCode(kRoom, 9, false, &Units::Empty<9>);
        GameInstanceCode(kRoom, 10, false, &Hanging<10, -64>);
        GameInstanceCode(kRoom, 14, false, &Hanging<14, 64>);
    }
};
const Registration g_registration;

}  // namespace
