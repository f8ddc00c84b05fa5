// rm_stage_ionCorridor: Recycler. The room code darkens the shaft and stops the
// rain; the instance codes keep the arrival of the way the player came (from
// Center Road or not), give the exits, the platforms, the explorers' waypoints,
// the four-plate puzzle and its jump pad, the doors and their switch and lever,
// the exchange stand, the teleporter's target and the loot.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionCorridor";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionCorridor_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// The explorers' waypoints, offset from where they stand.
UNIT_T(Waypoint, int32_t Dx, int32_t Dy) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(Dx);
    frame.line(2);
    Var(self, v_waypoint_ty) = Builtin(self, b_y).get() + CValue(Dy);
    return frame.ret();
}

// The arrival for every way in but Center Road.
UNIT(2) {
    FRAME(2);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_techroad)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The arrival from Center Road.
UNIT(23) {
    FRAME(23);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_techroad)) frame.call(fn_instance_destroy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 2, false, &Code2);
        GameInstanceCode(kRoom, 23, false, &Code23);
        GameInstanceCode(kRoom, 3, false, &Waypoint<3, 160, -160>);
        GameInstanceCode(kRoom, 4, false, &Waypoint<4, -96, 96>);
        Units::RegisterSetTwo<v_tarx, 520, v_tary, 1300, 15>();
    }
};
const Registration g_registration;

}  // namespace
