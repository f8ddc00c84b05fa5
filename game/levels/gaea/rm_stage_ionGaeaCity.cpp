// rm_stage_ionGaeaCity: Gaea Camp, between the way down to the Gaea Bunker and
// Harvester V. The room code darkens the room and stops the rain; the instance
// codes keep one arrival by whether the player comes from Harvester V, give the
// two exits their rooms, roll the chests' pick-ups, fill the big chests and the
// chest of item 52, give the artifact, tie the switch, doors, guardian terminals
// and displays to locks 1 to 5, mark the scan spots, set the exchange stand, the
// teleporter's target, the one-way blocks and the lamps' radius.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/gaea/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionGaeaCity";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionGaeaCity_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 5 and 42: the lamps' radius, before their Create event.
template <int32_t Number>
TEMPLATE_UNIT(LampRadius) {
    ScriptFrame frame(Units::Name<Number, true>(), self, other, argc, args);
    frame.line(1);
    Var(self, v_light_initial_radius) = 128;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Units::RandomLoot<0, 1>);
        GameInstanceCode(kRoom, 1, false, &Units::RandomLoot<1, 2>);
        GameInstanceCode(kRoom, 5, true, &LampRadius<5>);
        GameInstanceCode(kRoom, 42, true, &LampRadius<42>);
        GameInstanceCode(kRoom, 37, false, &Units::RandomLoot<37, 7>);
        GameInstanceCode(kRoom, 38, false, &Units::RandomLoot<38, 9>);
        Units::RegisterSetTwo<v_tarx, 64, v_tary, 246, 48>();
    }
};
const Registration g_registration;

}  // namespace
