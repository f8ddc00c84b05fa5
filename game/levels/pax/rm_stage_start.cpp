// rm_stage_start: the Clone Center, the first stage of PAX. The room code sets
// the rain; the instance codes keep one arrival by the room the player came
// from, keep the hard-mode and homerun instances by the mode, give the liquid,
// blocks, movers, terminals, teleporters, notes, loot and the World Gates
// portal their settings, and link the exits to the Flux Booster and the
// Storage Hub.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_start";
using Units = RoomUnits<kRoom>;
// The homerun mode's stand-in for code 103.
constexpr int32_t kHomerunObject = 367;
// The stage number of Dead End.
constexpr int32_t kDeadEnd = 2;

// The weather: rain less by 8 on the other platform, no thunder, no snow.
RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_start_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_thunder) = 0;
    frame.line(2);
    const CValue lessRain = Global(gv_switch_os).get() * CValue(8);
    Global(gv_rain) = CValue(64) - lessRain;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// A moving block: its run, its start direction, how it holds and whether it waits for the player.
// Wait and Bottom are set only when not -1.
template <int32_t Number, int32_t Wait, int32_t Distance, int32_t Bottom, int32_t Move, int32_t Dir>
RValue Mover(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    if constexpr (Wait >= 0) Var(self, v_wait) = Wait;
    Var(self, v_mo_dist_max) = Distance;
    if constexpr (Bottom >= 0) Var(self, v_bottom) = Bottom;
    Var(self, v_move) = Move;
    Var(self, v_dir) = Dir;
    return frame.ret();
}

ROOM_UNIT(HomerunOnly) {
    FRAME(Number);
    frame.line(1);
    StageCode_HomerunOnly(frame);
    return frame.ret();
}

// The arrival from the Storage Hub.
UNIT(2) {
    FRAME(2);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_cave});
    return frame.ret();
}

// The arrival from the Flux Booster.
UNIT(3) {
    FRAME(3);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_starthide});
    return frame.ret();
}

UNIT(68) {
    FRAME(68);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_starthide;
    return frame.ret();
}

UNIT(93) {
    FRAME(93);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_cave;
    return frame.ret();
}

UNIT(103) {
    FRAME(103);
    frame.line(1);
    StageCode_HomerunReplace(frame, kHomerunObject);
    return frame.ret();
}

// The log of the recruits; in the harder modes a log of the clones before this one.
UNIT(118) {
    FRAME(118);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 80);
    frame.line(2);
    if (Global(gv_hardmode).get() == CValue(1)) Var(self, v_noteText) = frame.call(fn_scr_text, 87);
    frame.line(3);
    if (Global(gv_hardmode).get() == CValue(2)) {
        const CValue text = frame.call(fn_choose, 88, 88, 88, 89);
        Var(self, v_noteText) = frame.call(fn_scr_text, text);
    }
    return frame.ret();
}

// The item of the mode: 3, 4 or 5.
UNIT(132) {
    FRAME(132);
    frame.line(1);
    Var(self, v_lid) = 7;
    frame.line(2);
    Var(self, v_myid) = CValue(3) + Global(gv_hardmode).get();
    return frame.ret();
}

UNIT(135) {
    FRAME(135);
    frame.line(1);
    Var(self, v_lid) = 14;
    Var(self, v_myid) = 70;
    frame.line(3);
    Var(self, v_myStrength) = frame.call(fn_choose, 2, 3);
    return frame.ret();
}

UNIT(137) {
    FRAME(137);
    frame.line(1);
    StageCode_LootRoll(frame, 16, 0, 1, 0);
    return frame.ret();
}

UNIT(138) {
    FRAME(138);
    frame.line(1);
    StageCode_LootRoll(frame, 2, 1, 1, 0);
    return frame.ret();
}

// The portal to World Gates, opened by one key.
UNIT(141) {
    FRAME(141);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionBiomes;
    Var(self, v_myid) = 1;
    Var(self, v_iKeyReq) = 1;
    return frame.ret();
}

// The arrival from anywhere but the two neighbours.
UNIT(143) {
    FRAME(143);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_starthide, rm::rm_stage_cave});
    return frame.ret();
}

// The portal's key display.
UNIT(146) {
    FRAME(146);
    frame.line(1);
    Var(self, v_isRed) = 0;
    Var(self, v_myid) = 1;
    Var(self, v_iKeyReq) = 1;
    return frame.ret();
}

// The trigger that stays until Dead End has been visited.
UNIT(147) {
    FRAME(147);
    frame.line(1);
    Var(self, v_trigid) = 363;
    Var(self, v_unlockid) = 11;
    frame.line(3);
    if (StageCode_Visited(kDeadEnd)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(157) {
    FRAME(157);
    frame.line(1);
    Var(self, v_keytype) = 3;
    Var(self, v_kbtype) = 6;
    Var(self, v_unlockid) = 2;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        // Arrivals, exits and the portal.
        Units::RegisterCodes({{2, &Code2}, {3, &Code3}, {68, &Code68}, {93, &Code93}, {103, &Code103}, {118, &Code118},
                              {132, &Code132}, {135, &Code135}, {137, &Code137}, {138, &Code138}, {141, &Code141},
                              {143, &Code143}, {146, &Code146}, {147, &Code147}, {157, &Code157}});
        // The instances of earlier versions of the room, removed on every start.
        Units::RegisterAlwaysRemoved<4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 98, 154, 156, 158>();
        Units::RegisterEmpty<13, 21, 22, 26>();
        GameInstanceCode(kRoom, 104, false, &HomerunOnly<104>);
        GameInstanceCode(kRoom, 120, false, &HomerunOnly<120>);
        // Blocks, the liquid and the movers.
        GameInstanceCode(kRoom, 43, false, &Mover<43, 1, 64, 1, 1, -1>);
        GameInstanceCode(kRoom, 46, false, &Mover<46, 1, 96, -1, 2, -1>);
        GameInstanceCode(kRoom, 47, false, &Mover<47, 1, 168, 1, 2, -1>);
        GameInstanceCode(kRoom, 48, false, &Mover<48, -1, 64, 1, 1, 1>);
        GameInstanceCode(kRoom, 49, false, &Mover<49, -1, 64, 1, 1, -1>);
        GameInstanceCode(kRoom, 54, false, &Mover<54, -1, 112, -1, 2, 1>);
        GameInstanceCode(kRoom, 55, false, &Mover<55, -1, 64, 1, 1, -1>);
        GameInstanceCode(kRoom, 65, false, &Mover<65, -1, 64, 1, 1, -1>);
        GameInstanceCode(kRoom, 66, false, &Mover<66, -1, 64, 1, 1, 1>);
        // Unlock links.
        // Loot slots, terminals, items.
        // Teleporters.
        // Production decorations.
        // Notes.
    }
};
const Registration g_registration;

}  // namespace
