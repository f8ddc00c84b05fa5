// rm_stage_ionLab: the Ion Station, TERRA's hub. The room code clears darkness
// and rain; the instance codes give the four exits their rooms and the quest
// target by the power cores found, keep the arrivals by the room the player
// comes from, keep the barriers and zones by the power cores and the reactor,
// the hard-mode extras, the repair drone until Ice City is visited, and set the
// links, moving blocks, platforms, jump pads, notes, the riddle's sixteen tiles,
// the loop enemies' paths, the button signs and the pick-ups.
#include <cstdint>
#include <utility>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionLab";
using Units = RoomUnits<kRoom>;
// Stage numbers: World Gates, Kruger Lab, Constructor, Ice City.
constexpr int32_t kWorldGates = 73;
constexpr int32_t kKrugerLab = 74;
constexpr int32_t kConstructor = 75;
constexpr int32_t kIceCity = 112;

bool HasPowerCore() { return Global(gv_player_key).get() > CValue(0); }

// A control point of a loop enemy: an array of x and y.
CValue Point(const CValue& x, const CValue& y) {
    CValue point;
    point[0] = x;
    point[1] = y;
    return point;
}

// Codes 85 and 86: the octagon loop around the enemy's own place, from the right
// end of its top edge round to the left end, where the enemy starts.
void SetLoop(ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    Var(self, v_points) = 7;
    CValue cpo;
    cpo[0] = Point(x + CValue(64), y);
    cpo[1] = Point(x + CValue(72), y + CValue(8));
    cpo[2] = Point(x + CValue(72), y + CValue(24));
    cpo[3] = Point(x + CValue(64), y + CValue(32));
    cpo[4] = Point(x, y + CValue(32));
    cpo[5] = Point(x - CValue(8), y + CValue(24));
    cpo[6] = Point(x - CValue(8), y + CValue(8));
    cpo[7] = Point(x, y);
    Var(self, v_cpo) = cpo;
}

// The button sign's settings shared by codes 60 and 87: the hold-button prompt.
void SetHoldPrompt(ZMObjectBase* self) {
    Var(self, v_keytype) = 5;
    Var(self, v_keytype_set) = 5;
    Var(self, v_kbtype) = 9;
    Var(self, v_kbtype_set) = 5;
    Var(self, v_showHold) = 1;
}

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionLab_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 30 and 40: gone once the player has a power core.
template <int32_t Number>
TEMPLATE_UNIT(UntilPowerCore) {
    FRAME(Number);
    frame.line(1);
    if (HasPowerCore()) frame.call(fn_instance_destroy);
    return frame.ret();
}

// Codes 33 and 63: gone once the reactor is online.
template <int32_t Number>
TEMPLATE_UNIT(UntilReactorOnline) {
    FRAME(Number);
    frame.line(1);
    if (frame.call(fn_scrReactorOnline) > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// Codes 38, 39 and 88: only with a power core while the reactor is offline.
template <int32_t Number>
TEMPLATE_UNIT(CoreWithReactorOffline) {
    FRAME(Number);
    frame.line(1);
    const CValue reactor = frame.call(fn_scrReactorOnline);
    frame.line(2);
    if (Global(gv_player_key).get() == CValue(0))
        frame.call(fn_instance_destroy);
    else if (reactor > CValue(0))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

// Codes 51 and 52: only outside hard mode.
template <int32_t Number>
TEMPLATE_UNIT(NormalOnly) {
    FRAME(Number);
    frame.line(1);
    if (StageCode_HardMode()) frame.call(fn_instance_destroy);
    return frame.ret();
}

// Codes 61 and 62: only while global.hardmode is not 0.
template <int32_t Number>
TEMPLATE_UNIT(NotNormal) {
    FRAME(Number);
    frame.line(1);
    if (Global(gv_hardmode).get() == CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// Codes 65 to 80: the riddle's tiles, numbered down the columns of the 4 by 4 field.
template <int32_t Number, int32_t Id>
TEMPLATE_UNIT(Tile) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myId) = Id;
    return frame.ret();
}

// The tutorial zone by the first door: only until a power core is found or
// Constructor is visited, and only while the player is not past it.
UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_trigid) = 253;
    frame.line(2);
    if (HasPowerCore())
        frame.call(fn_instance_destroy);
    else if (StageCode_Visited(kConstructor))
        frame.call(fn_instance_destroy);
    else if (Global(gv_playerx).get() > Builtin(self, b_x).get())
        frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(8) {
    FRAME(8);
    frame.line(1);
    frame.call(fn_instance_destroy);
    return frame.ret();
}

// The exit to Drone Tunnel is the quest target once a power core is found.
UNIT(12) {
    FRAME(12);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionLadders;
    frame.line(2);
    if (HasPowerCore()) Global(gv_questa) = Builtin(self, b_id).get();
    return frame.ret();
}

UNIT(14) {
    FRAME(14);
    frame.line(1);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    frame.line(2);
    Var(self, v_lid) = 4;
    return frame.ret();
}

// The exit to Constructor is the quest target while no power core is found.
UNIT(23) {
    FRAME(23);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionRuins;
    frame.line(2);
    if (Global(gv_player_key).get() == CValue(0)) Global(gv_questa) = Builtin(self, b_id).get();
    return frame.ret();
}

UNIT(26) {
    FRAME(26);
    frame.line(1);
    Var(self, v_onOff) = 1;
    Var(self, v_unlockid) = 1;
    return frame.ret();
}

UNIT(36) {
    FRAME(36);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionBiomes) && !StageCode_CameFrom(rm::rm_stage_ionSnake))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(37) {
    FRAME(37);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionBoss))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionLadders))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionRuins))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

// Tests first, then links.
UNIT(41) {
    FRAME(41);
    frame.line(1);
    if (HasPowerCore()) frame.call(fn_instance_destroy);
    frame.line(2);
    Var(self, v_unlockid) = 6;
    return frame.ret();
}

// The repair drone, gone for good once the player has been to Ice City.
UNIT(50) {
    FRAME(50);
    frame.line(1);
    Var(self, v_lid) = 7;
    Var(self, v_unlockid) = 7;
    Var(self, v_iKilledUnlock) = 8;
    Var(self, v_charId) = 18;
    Var(self, v_unlockSprite) = spr::spr_79;
    Var(self, v_killSprite) = spr::spr_75;
    frame.line(2);
    if (StageCode_Visited(kIceCity)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(53) {
    FRAME(53);
    frame.line(1);
    Var(self, v_corrY) = 8;
    Var(self, v_scanOb) = obj::clone_high_jump_trigger;
    Var(self, v_unlockid) = 10;
    return frame.ret();
}

UNIT(57) {
    FRAME(57);
    frame.line(1);
    Var(self, v_unlockid) = 9;
    Var(self, v_spawn) = 3;
    Var(self, v_showMsg) = frame.call(fn_scr_text, 367);
    return frame.ret();
}

UNIT(60) {
    FRAME(60);
    frame.line(1);
    Var(self, v_unlockid) = 10;
    SetHoldPrompt(self);
    return frame.ret();
}

UNIT(64) {
    FRAME(64);
    frame.line(1);
    Var(self, v_trigid) = 48;
    frame.line(2);
    if (StageCode_Visited(kKrugerLab))
        frame.call(fn_instance_destroy);
    else if (StageCode_Visited(kWorldGates))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(82) {
    FRAME(82);
    frame.line(1);
    Var(self, v_myId) = 0;
    Var(self, v_unlockid) = 4;
    return frame.ret();
}

UNIT(83) {
    FRAME(83);
    frame.line(1);
    Var(self, v_unlockid) = 12;
    Var(self, v_spawn) = 3;
    return frame.ret();
}

UNIT(84) {
    FRAME(84);
    frame.line(1);
    Var(self, v_unlockid) = 12;
    frame.line(2);
    frame.call(fn_scr_hardmode_kill, 1);
    return frame.ret();
}

UNIT(85) {
    FRAME(85);
    frame.line(1);
    SetLoop(self);
    return frame.ret();
}

UNIT(86) {
    FRAME(86);
    frame.line(1);
    SetLoop(self);
    frame.line(2);
    frame.call(fn_scr_hardmode_kill, 1);
    return frame.ret();
}

UNIT(87) {
    FRAME(87);
    frame.line(1);
    Var(self, v_unlockid) = 7;
    Var(self, v_unlockid2) = 8;
    SetHoldPrompt(self);
    Var(self, v_iSpecial) = 1;
    return frame.ret();
}

// The sixteen tiles: code 65 + i carries the i-th number of the list.
template <size_t... I>
void RegisterTiles(std::index_sequence<I...>) {
    constexpr int32_t ids[] = {13, 9, 5, 1, 14, 10, 6, 2, 15, 11, 7, 3, 16, 12, 8, 4};
    (GameInstanceCode(kRoom, 65 + int32_t(I), false, &Tile<65 + int32_t(I), ids[I]>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 30, false, &UntilPowerCore<30>);
        GameInstanceCode(kRoom, 40, false, &UntilPowerCore<40>);
        GameInstanceCode(kRoom, 33, false, &UntilReactorOnline<33>);
        GameInstanceCode(kRoom, 63, false, &UntilReactorOnline<63>);
        GameInstanceCode(kRoom, 38, false, &CoreWithReactorOffline<38>);
        GameInstanceCode(kRoom, 39, false, &CoreWithReactorOffline<39>);
        GameInstanceCode(kRoom, 88, false, &CoreWithReactorOffline<88>);
        GameInstanceCode(kRoom, 51, false, &NormalOnly<51>);
        GameInstanceCode(kRoom, 52, false, &NormalOnly<52>);
        GameInstanceCode(kRoom, 61, false, &NotNormal<61>);
        GameInstanceCode(kRoom, 62, false, &NotNormal<62>);
        RegisterTiles(std::make_index_sequence<16>());
        Units::RegisterCodes({{5, &Code5}, {8, &Code8}, {12, &Code12}, {14, &Code14}, {23, &Code23}, {26, &Code26},
                              {36, &Code36}, {37, &Code37}, {41, &Code41}, {50, &Code50}, {53, &Code53}, {57, &Code57},
                              {60, &Code60}, {64, &Code64}, {82, &Code82}, {83, &Code83}, {84, &Code84}, {85, &Code85},
                              {86, &Code86}, {87, &Code87}});
    }
};
const Registration g_registration;

}  // namespace
