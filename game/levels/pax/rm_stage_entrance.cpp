// rm_stage_entrance: the Cargo Bay between the Flooded Lab and the
// Cybercomplex, where blocks are loose unless held. The room code turns thunder on
// and clears rain and snow; the instance codes hold the blocks of the floor and
// ledges, give the movers their runs, keep one arrival by the room the player
// came from, keep two enemies for the harder modes, number the terminals, loot
// and triggers, link the levers and doors, set the darkness switches' weather,
// roll three containers, cut the mirror's reflection at the bay's far end and
// link the exits to the Cybercomplex and the Flooded Lab.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_entrance";
using Units = RoomUnits<kRoom>;
// The right-hand end of the mirror's reflection.
constexpr int32_t kMirrorCut = 1230;

// Thunder over a dry bay.
RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_entrance_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_thunder) = 1;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// A held moving block: its run and its axis; a moving platform carries its companion platform too.
template <int32_t Number, int32_t Distance, int32_t Move, int32_t Platform>
RValue Mover(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_mo_dist_max) = Distance;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = Move;
    if constexpr (Platform != 0) Var(self, v_platform) = Platform;
    return frame.ret();
}

// A loot container rolled from the stage's loot level.
template <int32_t Number, int32_t Slot>
RValue Rolled(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Slot;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 1, Global(gv_stage_loot).get(), 0);
    return frame.ret();
}

// The arrival from the Flooded Lab and every other way in.
UNIT(52) {
    FRAME(52);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_tech});
    return frame.ret();
}

// The arrival from the Cybercomplex.
UNIT(77) {
    FRAME(77);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_tech});
    return frame.ret();
}

UNIT(81) {
    FRAME(81);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_tech;
    return frame.ret();
}

UNIT(82) {
    FRAME(82);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_lab;
    return frame.ret();
}

UNIT(93) {
    FRAME(93);
    frame.line(1);
    Var(self, v_lid) = 9;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

UNIT(134) {
    FRAME(134);
    frame.line(1);
    Var(self, v_xCutR) = kMirrorCut;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{52, &Code52}, {77, &Code77}, {81, &Code81}, {82, &Code82}, {93, &Code93},
                              {134, &Code134}, {94, &Units::HardMode<94, 1>}, {95, &Units::HardMode<95, 1>},
                              {13, &Mover<13, 96, 1, 0>}, {14, &Mover<14, 64, 1, 0>}, {53, &Mover<53, 48, 2, 1>},
                              {90, &Rolled<90, 1>}, {91, &Rolled<91, 8>}});
        Units::RegisterEmpty<89, 128, 133>();
        // The held blocks, the blocks in water and the one-way platforms.
        Units::RegisterSetOne<v_move, 0, 0, 1, 2>();
        Units::RegisterSetOne<v_bottom, 1, 3, 4, 5, 6, 7, 8, 9, 12, 20, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                              35, 36, 37, 38, 39, 40, 41, 42, 46, 47, 57, 58, 59, 62, 63, 65, 66, 100, 101, 102, 103,
                              104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 121, 122, 125, 131,
                              132>();
        Units::RegisterSetOne<v_water, 1, 10, 11, 44>();
        Units::RegisterSetTwo<v_bottom, 1, v_platform, 1, 15, 16, 18, 19, 43, 48, 49, 50, 51, 64, 68, 71, 78, 79>();
        Units::RegisterSetTwo<v_ladderkill, 1, v_bottom, 1, 69>();
        // Terminals, darkness switches, loot, items and triggers.
        Units::RegisterSetOne<v_tid, 1, 17>();
        Units::RegisterSetOne<v_tid, 3, 21>();
        Units::RegisterSetOne<v_tid, 2, 45>();
        Units::RegisterSetOne<v_tid, 4, 80>();
        Units::RegisterSetTwo<v_tnd, 0, v_rai, 0, 22, 96, 97, 118, 119>();
        Units::RegisterSetTwo<v_tnd, 1, v_rai, 64, 67>();
        Units::RegisterSetOne<v_lid, 3, 54>();
        Units::RegisterSetOne<v_lid, 2, 56>();
        Units::RegisterSetOne<v_lid, 6, 74>();
        Units::RegisterSetOne<v_lid, 5, 75>();
        Units::RegisterSetOne<v_lid, 7, 76>();
        GameInstanceCode(kRoom, 92, false, &Units::SetTwo<92, v_lid, 4, v_myid, 3>);
        GameInstanceCode(kRoom, 130, false, &Units::SetTwo<130, v_lid, 10, v_myid, 3>);
        Units::RegisterSetOne<v_trigid, 66, 126>();
        Units::RegisterSetOne<v_trigid, 67, 127>();
        Units::RegisterSetOne<v_trigid, 68, 129>();
        // Levers, doors and the ladder spawner.
        Units::RegisterSetOne<v_unlockid, 1, 55, 84>();
        Units::RegisterSetOne<v_unlockid, 2, 60, 61, 85>();
        Units::RegisterSetOne<v_unlockid, 3, 86>();
        Units::RegisterSetOne<v_unlockid, 4, 70, 87>();
        Units::RegisterSetOne<v_unlockid, 5, 72, 73, 88>();
        Units::RegisterSetOne<v_unlockid, 6, 98, 99>();
        Units::RegisterSetOne<v_unlockid, 7, 120, 123, 124>();
        GameInstanceCode(kRoom, 83, false, &Units::SetTwo<83, v_unlockid, 3, v_spawn, 2>);
    }
};
const Registration g_registration;

}  // namespace
