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
    ScriptFrame frame(fr_tsk_Room_rm_stage_entrance_Create, self, other, argc, args);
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
        // Terminals, darkness switches, loot, items and triggers.
        // Levers, doors and the ladder spawner.
    }
};
const Registration g_registration;

}  // namespace
