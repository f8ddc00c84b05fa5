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
    ScriptFrame frame("tsk_Room_rm_stage_start_Create", self, other, argc, args);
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
        Units::RegisterHardMode<1, 20, 28, 29, 31, 32, 33, 34>();
        Units::RegisterHardMode<2, 19, 27, 30, 35, 36>();
        Units::RegisterHardMode<3, 23, 24, 25>();
        GameInstanceCode(kRoom, 104, false, &HomerunOnly<104>);
        GameInstanceCode(kRoom, 120, false, &HomerunOnly<120>);
        // Blocks, the liquid and the movers.
        Units::RegisterSetOne<v_move, 1, 0>();
        GameInstanceCode(kRoom, 1, false, &Units::SetTwo<1, v_unlockid, 8, v_unlockup, -72>);
        Units::RegisterSetOne<v_ladderkill, 1, 38, 39, 40, 41, 42, 56, 57, 58, 148, 150, 151, 152, 153>();
        Units::RegisterSetOne<v_water, 1, 44, 45>();
        Units::RegisterSetOne<v_platform, 1, 50, 51, 52, 53, 59, 60, 61, 62, 63, 64, 67>();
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
        Units::RegisterSetOne<v_unlockid, 2, 69, 73, 74, 75, 76, 102>();
        Units::RegisterSetOne<v_unlockid, 3, 90, 94, 96, 155, 159>();
        Units::RegisterSetOne<v_unlockid, 4, 97, 126, 127, 128, 162>();
        Units::RegisterSetOne<v_unlockid, 5, 70, 160>();
        Units::RegisterSetOne<v_unlockid, 6, 71, 72, 149, 161>();
        Units::RegisterSetOne<v_unlockid, 9, 37, 77, 123, 124, 125>();
        GameInstanceCode(kRoom, 95, false, &Units::SetTwo<95, v_unlockid, 8, v_reverse, 0>);
        GameInstanceCode(kRoom, 99, false, &Units::SetTwo<99, v_spawn, 8, v_unlockid, 10>);
        GameInstanceCode(kRoom, 100, false, &Units::SetTwo<100, v_unlockid, 7, v_spawn, 2>);
        GameInstanceCode(kRoom, 101, false, &Units::SetTwo<101, v_spawn, 10, v_unlockid, 3>);
        GameInstanceCode(kRoom, 121, false, &Units::SetTwo<121, v_unlockid, 3, v_tid, 3>);
        GameInstanceCode(kRoom, 122, false, &Units::SetTwo<122, v_unlockid, 3, v_unlockid_disable, 5>);
        Units::RegisterSetOne<v_trigid, 26, 163>();
        Units::RegisterSetOne<v_autospawn, 1, 129>();
        // Loot slots, terminals, items.
        Units::RegisterSetOne<v_lid, 8, 78>();
        Units::RegisterSetOne<v_lid, 4, 79>();
        Units::RegisterSetOne<v_lid, 1, 80>();
        Units::RegisterSetOne<v_lid, 6, 85>();
        Units::RegisterSetOne<v_lid, 5, 86>();
        Units::RegisterSetOne<v_lid, 11, 87>();
        Units::RegisterSetOne<v_lid, 12, 88>();
        Units::RegisterSetOne<v_lid, 13, 89>();
        Units::RegisterSetOne<v_tid, 2, 81>();
        Units::RegisterSetOne<v_tid, 1, 82>();
        Units::RegisterSetOne<v_tid, 4, 83>();
        Units::RegisterSetOne<v_tid, 3, 84>();
        GameInstanceCode(kRoom, 130, false, &Units::SetTwo<130, v_lid, 9, v_myid, 1>);
        GameInstanceCode(kRoom, 131, false, &Units::SetTwo<131, v_myid, 1, v_lid, 18>);
        GameInstanceCode(kRoom, 133, false, &Units::SetTwo<133, v_lid, 3, v_myid, 1>);
        GameInstanceCode(kRoom, 134, false, &Units::SetTwo<134, v_lid, 10, v_myid, 7>);
        GameInstanceCode(kRoom, 136, false, &Units::SetTwo<136, v_lid, 15, v_myid, 14>);
        GameInstanceCode(kRoom, 139, false, &Units::SetTwo<139, v_lid, 17, v_myid, 3>);
        GameInstanceCode(kRoom, 140, false, &Units::SetTwo<140, v_lid, 19, v_myid, 13>);
        // Teleporters.
        GameInstanceCode(kRoom, 91, false, &Units::Teleporter<91, 1350, 800>);
        GameInstanceCode(kRoom, 92, false, &Units::Teleporter<92, 1318, 330>);
        GameInstanceCode(kRoom, 144, false, &Units::Teleporter<144, 1270, 128>);
        GameInstanceCode(kRoom, 145, false, &Units::Teleporter<145, 1350, 528>);
        // Production decorations.
        Units::RegisterSetOne<v_type, 0, 105, 107, 111>();
        Units::RegisterSetOne<v_type, 1, 108, 112>();
        Units::RegisterSetOne<v_type, 2, 106, 109, 110, 113, 114, 115, 116>();
        // Notes.
        GameInstanceCode(kRoom, 117, false, &Units::Note<117, 335>);
        GameInstanceCode(kRoom, 119, false, &Units::Note<119, 240>);
        GameInstanceCode(kRoom, 142, false, &Units::Note<142, 364>);
    }
};
const Registration g_registration;

}  // namespace
