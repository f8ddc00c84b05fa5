// rm_stage_ionFall: the Ion Drain below the Clone Labs. The room code brings the
// rain in; the instance codes give the four exits their rooms, keep the arrivals
// and the shaft's shutter by the room the player comes from, keep the tutorial
// zones until Sky Transit or Energy Flux is visited, add the hard-mode enemies,
// and set the links, pick-ups, block spawners, jump pads, notes, lights and the
// corner-point enemy's path.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionFall";
using Units = RoomUnits<kRoom>;
// The stage numbers of Sky Transit and Energy Flux.
constexpr int32_t kSkyTransit = 64;
constexpr int32_t kEnergyFlux = 55;

// A corner of the enemy's path: an array of x and y.
CValue Point(const CValue& x, const CValue& y) {
    CValue point;
    point[0] = x;
    point[1] = y;
    return point;
}

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionFall_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 80;
    return frame.ret();
}

// Codes 47 to 49: the shaft's shutter, kept for the arrivals from Clone Labs and Sub Access.
template <int32_t Number>
RValue ShutterFromStartOrDive(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = 5;
    frame.line(2);
    if (!StageCode_CameFrom(rm::rm_stage_ionStart) && !StageCode_CameFrom(rm::rm_stage_ionDive))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

// Codes 50 to 52: the rest of the shutter, kept for the arrival from Clone Labs alone.
template <int32_t Number>
RValue ShutterFromStart(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = 5;
    frame.line(2);
    if (!StageCode_CameFrom(rm::rm_stage_ionStart)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// Codes 27 and 44 run before the light's create event, which reads the radius.
template <int32_t Number>
RValue LightRadius(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(Units::Name<Number, true>(), self, other, argc, args);
    frame.line(1);
    Var(self, v_light_initial_radius) = 160;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionLift))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionDive))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_casual))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_trigid) = 258;
    frame.line(2);
    Var(self, v_unlockKill) = 1;
    frame.line(3);
    if (StageCode_Visited(kSkyTransit))
        frame.call(fn_instance_destroy);
    else if (StageCode_Visited(kEnergyFlux))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(11) {
    FRAME(11);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    frame.line(2);
    if (!StageCode_CameFrom(rm::rm_stage_ionStart)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(15) {
    FRAME(15);
    frame.line(1);
    Var(self, v_destroyable) = 1;
    Var(self, v_unlockid) = 3;
    return frame.ret();
}

UNIT(17) {
    FRAME(17);
    frame.line(1);
    Var(self, v_unlockid) = 3;
    Var(self, v_onOff) = 1;
    return frame.ret();
}

// The eight corners of the path, from the instance's own position: the outline of
// a 64 px square with its corners cut by 8, clockwise, ending at the start.
UNIT(20) {
    FRAME(20);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    Var(self, v_points) = 7;
    frame.line(2);
    CValue cpo;
    cpo[0] = Point(x + CValue(48), y);
    cpo[1] = Point(x + CValue(56), y + CValue(8));
    cpo[2] = Point(x + CValue(56), y + CValue(56));
    cpo[3] = Point(x + CValue(48), y + CValue(64));
    cpo[4] = Point(x, y + CValue(64));
    cpo[5] = Point(x - CValue(8), y + CValue(56));
    cpo[6] = Point(x - CValue(8), y + CValue(8));
    cpo[7] = Point(x, y);
    Var(self, v_cpo) = cpo;
    return frame.ret();
}

UNIT(22) {
    FRAME(22);
    frame.line(1);
    Var(self, v_moveDir) = -1;
    Var(self, v_moveDist) = 64;
    return frame.ret();
}

// In hard mode a stronger container (object 272) takes the chest's place.
UNIT(28) {
    FRAME(28);
    frame.line(1);
    if (StageCode_HardMode()) {
        frame.line(2);
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                   Builtin(self, b_depth).get(), obj::ion_drain_hard_stand_in);
        frame.line(3);
        frame.call(fn_instance_destroy);
    }
    frame.line(4);
    Var(self, v_lid) = 2;
    return frame.ret();
}

UNIT(38) {
    FRAME(38);
    frame.line(1);
    Var(self, v_trigid) = 450;
    frame.line(2);
    if (Global(gv_hardmode).get() == CValue(0))
        frame.call(fn_instance_destroy);
    else if (StageCode_Visited(kSkyTransit))
        frame.call(fn_instance_destroy);
    else if (StageCode_Visited(kEnergyFlux))
        frame.call(fn_instance_destroy);
    frame.line(3);
    Var(self, v_unlockid) = 4;
    return frame.ret();
}

UNIT(45) {
    FRAME(45);
    frame.line(1);
    Var(self, v_unlockid) = 2;
    Var(self, v_onOff) = 1;
    return frame.ret();
}

UNIT(53) {
    FRAME(53);
    frame.line(1);
    if (Global(gv_hardmode).get() == CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 27, true, &LightRadius<27>);
        GameInstanceCode(kRoom, 44, true, &LightRadius<44>);
        GameInstanceCode(kRoom, 47, false, &ShutterFromStartOrDive<47>);
        GameInstanceCode(kRoom, 48, false, &ShutterFromStartOrDive<48>);
        GameInstanceCode(kRoom, 49, false, &ShutterFromStartOrDive<49>);
        GameInstanceCode(kRoom, 50, false, &ShutterFromStart<50>);
        GameInstanceCode(kRoom, 51, false, &ShutterFromStart<51>);
        GameInstanceCode(kRoom, 52, false, &ShutterFromStart<52>);
        Units::RegisterCodes({{0, &Code0}, {5, &Code5}, {11, &Code11}, {15, &Code15}, {17, &Code17}, {20, &Code20},
                              {22, &Code22}, {28, &Code28}, {38, &Code38}, {45, &Code45}, {53, &Code53}});
    }
};
const Registration g_registration;

}  // namespace
