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
#include "game/global_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/script_names.h"

namespace {

GameVariable v_scanOb("scanOb");
GameVariable v_iExchange("iExchange");
GameVariable v_object("object");
GameVariable v_iRarity("iRarity");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_light_initial_radius("light_initial_radius");

constexpr char kRoom[] = "rm_stage_ionGaeaCity";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_ionGaeaCity_Create", self, other, argc, args);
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

// Gone for a player who comes from Harvester V.
UNIT(7) {
    FRAME(7);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionGaeaTrap});
    return frame.ret();
}

// The scan spots of object 71.
template <int32_t Number>
TEMPLATE_UNIT(ScanSpot) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_scanOb) = obj::obj_71;
    return frame.ret();
}

// Kept only for a player who comes from Harvester V.
UNIT(46) {
    FRAME(46);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionGaeaTrap});
    return frame.ret();
}

// The exchange stand for item 40 at rarity 4.
UNIT(47) {
    FRAME(47);
    frame.line(1);
    Var(self, v_iExchange) = 1;
    frame.line(2);
    Var(self, v_object) = 40;
    frame.line(3);
    Var(self, v_iRarity) = 4;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Units::RandomLoot<0, 1>);
        GameInstanceCode(kRoom, 1, false, &Units::RandomLoot<1, 2>);
        GameInstanceCode(kRoom, 5, true, &LampRadius<5>);
        GameInstanceCode(kRoom, 42, true, &LampRadius<42>);
        GameInstanceCode(kRoom, 7, false, &Code7);
        GameInstanceCode(kRoom, 37, false, &Units::RandomLoot<37, 7>);
        GameInstanceCode(kRoom, 38, false, &Units::RandomLoot<38, 9>);
        GameInstanceCode(kRoom, 43, false, &ScanSpot<43>);
        GameInstanceCode(kRoom, 44, false, &ScanSpot<44>);
        GameInstanceCode(kRoom, 46, false, &Code46);
        GameInstanceCode(kRoom, 47, false, &Code47);
        Units::RegisterSetTwo<v_tarx, 64, v_tary, 246, 48>();
    }
};
const Registration g_registration;

}  // namespace
