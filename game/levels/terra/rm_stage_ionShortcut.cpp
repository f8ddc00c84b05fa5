// rm_stage_ionShortcut: Northbridge, the rainy bridge hall between Sentinel
// Hub, the Clone Labs and the vent down to the Cryo Vent. The room code clears
// the darkness and lets it rain; the instance codes give the three exits their
// rooms, keep one arrival by the room the player comes from, light the hall,
// and set the bridge's cycling lasers, the levers, switch and doors on their
// links, the drones' diagonal waypoints, the kamikaze spawners, the pick-ups
// and the guards of the harder modes.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionShortcut";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionShortcut_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 64;
    return frame.ret();
}

// Instance 1: the hall's lamp, sized before its create event.
TEMPLATE_UNIT(LampRadius) {
    ScriptFrame frame(Units::Name<1, true>(), self, other, argc, args);
    frame.line(1);
    Var(self, v_light_initial_radius) = 160;
    return frame.ret();
}

// Codes 15 and 16: the waypoint 96 px away on a diagonal of the instance's place.
template <int32_t Number, int32_t Dx, int32_t Dy>
TEMPLATE_UNIT(DiagonalWaypoint) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(Dx);
    frame.line(2);
    Var(self, v_waypoint_ty) = Builtin(self, b_y).get() + CValue(Dy);
    return frame.ret();
}

// Gone for a player who comes from the Clone Labs or the Cryo Vent.
UNIT(17) {
    FRAME(17);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionStart))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionLiftB))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 1, true, &LampRadius);
        GameInstanceCode(kRoom, 15, false, &DiagonalWaypoint<15, 96, -96>);
        GameInstanceCode(kRoom, 16, false, &DiagonalWaypoint<16, -96, 96>);
        GameInstanceCode(kRoom, 17, false, &Code17);
    }
};
const Registration g_registration;

}  // namespace
