// rm_stage_ionLaser: Exo Prison, the dark cellblock off Neon City that holds
// the Visage in its cell. The room code darkens the room and stops the rain;
// the instance codes give the exit its room, put the Visage out of the room
// once the prison's first link is set and keep it from counting as a boss,
// and set the plates, lasers, levers and doors on their links, the drones'
// waypoints, the mini teleporters' targets, the terminal's number, the
// exchange stand, the still catapult pads and the pick-ups.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionLaser";

// How far below the room's bottom edge the Visage is put once it is out of its cell.
constexpr int32_t kBelowRoom = 128;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionLaser_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 4 and 5: the waypoint at a fixed offset from the instance's place.
template <int32_t Number, int32_t Dx, int32_t Dy>
TEMPLATE_UNIT(OffsetWaypoint) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(Dx);
    frame.line(2);
    Var(self, v_waypoint_ty) = Builtin(self, b_y).get() + CValue(Dy);
    return frame.ret();
}

// The Visage: out of the room once the prison's first link is set; never a boss here.
UNIT(6) {
    FRAME(6);
    frame.line(1);
    const CValue unlock = Global(gv_stage_unlock).get();
    const CValue stage = unlock[Global(gv_stage_id).get().toInt()];
    if (stage[1] > CValue(0)) {
        frame.line(2);
        Builtin(self, b_y) = Builtin(self, b_room_height).get() + CValue(kBelowRoom);
    }
    frame.line(3);
    Var(self, v_iamboss) = 0;
    return frame.ret();
}

// Kept in normal mode only.
UNIT(20) {
    FRAME(20);
    frame.line(1);
    if (StageCode_HardMode()) frame.call(fn_instance_destroy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 4, false, &OffsetWaypoint<4, 160, -160>);
        GameInstanceCode(kRoom, 5, false, &OffsetWaypoint<5, -96, 96>);
        GameInstanceCode(kRoom, 6, false, &Code6);
        GameInstanceCode(kRoom, 20, false, &Code20);
    }
};
const Registration g_registration;

}  // namespace
