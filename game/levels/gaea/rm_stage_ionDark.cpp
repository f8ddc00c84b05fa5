// rm_stage_ionDark: the Gaea Portal, the way into GAEA PRIME from the World Gates.
// The room code darkens the room and stops the rain; the instance codes give the
// two exits and the portal back their rooms, keep one arrival by the room the
// player comes from, remove the key hints and key doors by the cores the player
// holds and the boss door once its boss is beaten, set the seven link groups, the
// flooded blocks, the one-way platforms, the hatch blocks over the folded ladder,
// the respawning orbs, the pick-ups, the notes, the paths and the lamps' radius.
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

constexpr char kRoom[] = "rm_stage_ionDark";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionDark_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 49, 50, 51 and 85: the lamps' radius, before their Create event.
template <int32_t Number>
TEMPLATE_UNIT(LampRadius) {
    ScriptFrame frame(Units::Name<Number, true>(), self, other, argc, args);
    frame.line(1);
    Var(self, v_light_initial_radius) = 128;
    return frame.ret();
}

// Codes 16 and 87: one-way platforms that report their setting.
template <int32_t Number>
TEMPLATE_UNIT(ReportedPlatform) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_platform) = 1;
    frame.line(2);
    frame.call(fn_scr_debug_message,
               CValue("CREATION CODE: ") + frame.call(fn_string, Var(self, v_platform).get()));
    return frame.ret();
}

// Codes 56 and 57: a patrol turning Offset px from where it stands.
template <int32_t Number, int32_t Offset>
TEMPLATE_UNIT(Patrol) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(Offset);
    return frame.ret();
}

// The scan mark over the power core, gone once the player holds a core.
UNIT(55) {
    FRAME(55);
    frame.line(1);
    Var(self, v_scanOb) = obj::gate_key;
    Var(self, v_scanAngle) = 90;
    Var(self, v_unlockid) = 4;
    Var(self, v_trigid) = 298;
    frame.line(2);
    if (Global(gv_player_key).get() > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The hint about the cores, gone once the player holds one.
UNIT(63) {
    FRAME(63);
    frame.line(1);
    Var(self, v_trigid) = 296;
    frame.line(2);
    if (Global(gv_player_key).get() > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// Targets its own place.
UNIT(69) {
    FRAME(69);
    frame.line(1);
    Var(self, v_tarx) = Builtin(self, b_x).get();
    Var(self, v_tary) = Builtin(self, b_y).get();
    return frame.ret();
}

UNIT(70) {
    FRAME(70);
    frame.line(1);
    Var(self, v_tarx) = 130;
    Var(self, v_tary) = 130;
    Var(self, v_unlockid) = 4;
    return frame.ret();
}

// A closed path of eight corners around a 32 x 32 box from where the instance stands.
UNIT(72) {
    FRAME(72);
    frame.line(1);
    StageCode_PathPoints(frame, {{32, 0}, {40, 8}, {40, 40}, {32, 48}, {0, 48}, {-8, 40}, {-8, 8}, {0, 0}});
    return frame.ret();
}

// The floor's mirror, cut from its own place to the east end.
UNIT(76) {
    FRAME(76);
    frame.line(1);
    Var(self, v_xCutR) = 2118;
    Var(self, v_xCutL) = Builtin(self, b_x).get();
    return frame.ret();
}

// Gone once the player holds two cores.
UNIT(86) {
    FRAME(86);
    frame.line(1);
    Var(self, v_unlockid) = 4;
    frame.line(2);
    if (Global(gv_player_key).get() > CValue(1)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// Gone once boss 15 is beaten.
UNIT(88) {
    FRAME(88);
    frame.line(1);
    Var(self, v_unlockid) = 4;
    frame.line(2);
    if (Global(gv_stage_boss).get()[15] > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

template <int32_t... Numbers>
void RegisterLamps() {
    (GameInstanceCode(kRoom, Numbers, true, &LampRadius<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 9, false, &Units::RandomLootOnOneLine<9, 1>);
        GameInstanceCode(kRoom, 10, false, &Units::RandomLootOnOneLine<10, 2>);
        GameInstanceCode(kRoom, 16, false, &ReportedPlatform<16>);
        GameInstanceCode(kRoom, 87, false, &ReportedPlatform<87>);
        RegisterLamps<49, 50, 51, 85>();
        GameInstanceCode(kRoom, 55, false, &Code55);
        GameInstanceCode(kRoom, 56, false, &Patrol<56, -128>);
        GameInstanceCode(kRoom, 57, false, &Patrol<57, 128>);
        GameInstanceCode(kRoom, 63, false, &Code63);
        GameInstanceCode(kRoom, 69, false, &Code69);
        GameInstanceCode(kRoom, 70, false, &Code70);
        GameInstanceCode(kRoom, 72, false, &Code72);
        GameInstanceCode(kRoom, 76, false, &Code76);
        GameInstanceCode(kRoom, 86, false, &Code86);
        GameInstanceCode(kRoom, 88, false, &Code88);
    }
};
const Registration g_registration;

}  // namespace
