// rm_stage_sky: the Frozen Lab between the Icar Portal, the Icebreaker and the
// Rooftop. The room code dims the lab, lets it snow, and locks the two flags of
// the ark boss's levers again at every start; the instance codes keep one
// arrival by the room the player comes from, give the three exits their rooms,
// set the terminals, the lifts, the darkness zones, the boss's spawner and its
// one-time levers, the laser gates, buttons, switches, levers and doors of
// flags 3 to 10, the folded ladders and the blocks they break, the snowy
// blocks, the teleporters, the chests, the hint zones, and leave out the consoles
// and the hard-mode flyer on the handheld build.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"
#include "game/stage/doors/door_flags.h"

namespace {

constexpr char kRoom[] = "rm_stage_sky";
using Units = RoomUnits<kRoom>;

// Removes self on the handheld build.
void SkyHandheldFilter(ScriptFrame& frame) {
    if (Global(gv_switch_os).get() > CValue(0)) frame.call(fn_instance_destroy);
}

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_sky_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.2;
    frame.line(2);
    Global(gv_thunder) = 0;
    frame.line(3);
    door_flag_set(frame, 1, 0);
    frame.line(4);
    door_flag_set(frame, 2, 0);
    frame.line(5);
    Global(gv_rain) = 0;
    frame.line(6);
    Global(gv_snow) = 64;
    return frame.ret();
}

// Codes 3, 4 and 51 to 56: darkness zones (tenths of full darkness).
template <int32_t Number, int32_t Tenths>
TEMPLATE_UNIT(Darkness) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_dkn) = Tenths / 10.0;
    return frame.ret();
}

// Codes 34, 35, 44 and 61: consoles left out on the handheld build.
template <int32_t Number>
TEMPLATE_UNIT(NotHandheld) {
    FRAME(Number);
    frame.line(1);
    SkyHandheldFilter(frame);
    return frame.ret();
}

// Codes 41 and 43: blocks with snow on top; 42 also goes where a ladder unfolds.
template <int32_t Number, bool LadderKill>
TEMPLATE_UNIT(SnowBlock) {
    FRAME(Number);
    frame.line(1);
    if (LadderKill) Var(self, v_ladderkill) = 1;
    Var(self, v_snow) = 1;
    return frame.ret();
}

// The arrival from the Icar Portal and every other way.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionIcebreaker, rm::rm_stage_secret3});
    return frame.ret();
}

// Code 2 is the lift that sets out down 96 px; code 20 the one that sets out up 192 px.
UNIT(2) {
    FRAME(2);
    frame.line(1);
    Var(self, v_mo_dist_max) = 96;
    Var(self, v_dir) = 1;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 2;
    Var(self, v_platform) = 1;
    return frame.ret();
}

UNIT(20) {
    FRAME(20);
    frame.line(1);
    Var(self, v_mo_dist_max) = 192;
    Var(self, v_bottom) = 1;
    Var(self, v_dir) = -1;
    Var(self, v_move) = 2;
    Var(self, v_platform) = 1;
    return frame.ret();
}

// The ark boss's spawner, woken by flags 1 and 2 together.
UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_unlockid2) = 2;
    return frame.ret();
}

// The arrivals from the Icebreaker (13) and from the Rooftop (40).
UNIT(13) {
    FRAME(13);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionIcebreaker});
    return frame.ret();
}

UNIT(40) {
    FRAME(40);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_secret3});
    return frame.ret();
}

UNIT(30) {
    FRAME(30);
    frame.line(1);
    Var(self, v_lvlup) = 1;
    Var(self, v_tid) = 4;
    return frame.ret();
}

// The hard-mode flyer, also left out on the handheld build.
UNIT(60) {
    FRAME(60);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    frame.line(2);
    SkyHandheldFilter(frame);
    return frame.ret();
}

UNIT(62) {
    FRAME(62);
    frame.line(1);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    Var(self, v_lid) = 1;
    return frame.ret();
}

// The counter of the uplinks still to make, which sets flag 10.
// Codes 64 and 66: chests of a fixed item.
UNIT(64) {
    FRAME(64);
    frame.line(1);
    Var(self, v_myid) = 46;
    Var(self, v_lid) = 7;
    return frame.ret();
}

UNIT(66) {
    FRAME(66);
    frame.line(1);
    Var(self, v_lid) = 4;
    Var(self, v_myid) = 9;
    return frame.ret();
}

UNIT(69) {
    FRAME(69);
    frame.line(1);
    Var(self, v_iTerminal) = 1;
    Var(self, v_unlockid) = 10;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 3, false, &Darkness<3, 6>);
        GameInstanceCode(kRoom, 4, false, &Darkness<4, 0>);
        GameInstanceCode(kRoom, 51, false, &Darkness<51, 10>);
        GameInstanceCode(kRoom, 52, false, &Darkness<52, 2>);
        GameInstanceCode(kRoom, 53, false, &Darkness<53, 10>);
        GameInstanceCode(kRoom, 54, false, &Darkness<54, 10>);
        GameInstanceCode(kRoom, 55, false, &Darkness<55, 0>);
        GameInstanceCode(kRoom, 56, false, &Darkness<56, 6>);
        GameInstanceCode(kRoom, 34, false, &NotHandheld<34>);
        GameInstanceCode(kRoom, 35, false, &NotHandheld<35>);
        GameInstanceCode(kRoom, 44, false, &NotHandheld<44>);
        GameInstanceCode(kRoom, 61, false, &NotHandheld<61>);
        GameInstanceCode(kRoom, 41, false, &SnowBlock<41, false>);
        GameInstanceCode(kRoom, 42, false, &SnowBlock<42, true>);
        GameInstanceCode(kRoom, 43, false, &SnowBlock<43, false>);
        GameInstanceCode(kRoom, 49, false, &Units::RandomLootOnOneLine<49, 6>);
        GameInstanceCode(kRoom, 63, false, &Units::RandomLootOnOneLine<63, 2>);
        Units::RegisterCodes({{1, &Code1}, {2, &Code2}, {5, &Code5}, {13, &Code13}, {20, &Code20}, {30, &Code30},
                              {40, &Code40}, {60, &Code60}, {62, &Code62}, {64, &Code64}, {66, &Code66},
                              {69, &Code69}});
    }
};
const Registration g_registration;

}  // namespace
