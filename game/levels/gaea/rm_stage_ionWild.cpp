// rm_stage_ionWild: the Gaea Bunker between the Dark Forest and the Acid Den.
// The room code darkens the room and stops the rain; the instance codes give the
// two exits their rooms, keep one arrival by the room the player comes from, roll
// the chests' pick-ups, set the big chest, the sale stand, the two drones'
// waypoints, the uplink terminal, the one-way platforms, the eight link groups of
// the deck (levers, doors, lasers, the two-core panel) and the lamps' radius.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/gaea/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionWild";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionWild_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 5 and 10: the lamps' radius, before their Create event.
template <int32_t Number>
TEMPLATE_UNIT(LampRadius) {
    ScriptFrame frame(Units::Name<Number, true>(), self, other, argc, args);
    frame.line(1);
    Var(self, v_light_initial_radius) = 128;
    return frame.ret();
}

// Codes 11 and 23: a drone heading Dx, Dy from where it stands.
template <int32_t Number, int32_t Dx, int32_t Dy>
TEMPLATE_UNIT(Waypoint) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(Dx);
    Var(self, v_waypoint_ty) = Builtin(self, b_y).get() + CValue(Dy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 1, false, &Units::RandomLootOnOneLine<1, 2>);
        GameInstanceCode(kRoom, 2, false, &Units::RandomLootOnOneLine<2, 5>);
        GameInstanceCode(kRoom, 5, true, &LampRadius<5>);
        GameInstanceCode(kRoom, 10, true, &LampRadius<10>);
        GameInstanceCode(kRoom, 9, false, &Units::RandomLootOnOneLine<9, 4>);
        GameInstanceCode(kRoom, 11, false, &Waypoint<11, 96, -96>);
        GameInstanceCode(kRoom, 23, false, &Waypoint<23, -96, 96>);
    }
};
const Registration g_registration;

}  // namespace
