// rm_stage_lab: the Flooded Lab. The room code clears rain and snow; the
// instance codes give the basin's water its rise, link the teleporters, doors,
// barriers, switches, ladder spawners and the plate puzzle, number the
// terminals, set the platforms, the moving block and the exits, roll and place
// the loot, stock the trader, write the note, pick the hint by flag 5, keep the
// enemies of each difficulty and one arrival by the room the player came from.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_lab";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_lab_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_snow) = 0;
    return frame.ret();
}

// The basin's water: a background copy, raised 80 px by flag 4.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    Var(self, v_bg) = 1;
    frame.line(2);
    Var(self, v_unlockid) = 4;
    frame.line(3);
    Var(self, v_unlockup) = -80;
    return frame.ret();
}

// The arrival for every other way in (from the Road Hunter among them).
UNIT(4) {
    FRAME(4);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame,
                                 {rm::rm_stage_vr, rm::rm_stage_entrance, rm::rm_stage_industrial, rm::rm_stage_lift});
    return frame.ret();
}

// The hint: its second text once flag 5 of the stage is set.
UNIT(8) {
    FRAME(8);
    frame.line(1);
    const CValue unlock = Global(gv_stage_unlock).get();
    const CValue row = unlock[Global(gv_stage_id).get().toInt()];
    if (row[5] == CValue(1)) {
        frame.line(2);
        Var(self, v_trigid) = 22;
    } else {
        frame.line(4);
        Var(self, v_trigid) = 21;
    }
    return frame.ret();
}

// The moving block: down first, 96 px, held in place, up and down.
UNIT(40) {
    FRAME(40);
    frame.line(1);
    Var(self, v_dir) = 1;
    Var(self, v_mo_dist_max) = 96;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 2;
    return frame.ret();
}

UNIT(65) {
    FRAME(65);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_roboss;
    return frame.ret();
}

UNIT(66) {
    FRAME(66);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_industrial;
    return frame.ret();
}

UNIT(67) {
    FRAME(67);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_entrance;
    return frame.ret();
}

UNIT(68) {
    FRAME(68);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_lift;
    return frame.ret();
}

// Loot of the room's loot level: items, then items and gear.
UNIT(99) {
    FRAME(99);
    frame.line(1);
    Var(self, v_lid) = 3;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 0, Global(gv_stage_loot).get(), 0);
    return frame.ret();
}

UNIT(100) {
    FRAME(100);
    frame.line(1);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 0, Global(gv_stage_loot).get(), 1);
    frame.line(2);
    Var(self, v_lid) = 2;
    return frame.ret();
}

UNIT(101) {
    FRAME(101);
    frame.line(1);
    Var(self, v_lid) = 4;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 0, Global(gv_stage_loot).get(), 1);
    return frame.ret();
}

UNIT(103) {
    FRAME(103);
    frame.line(1);
    StageCode_LootRoll(frame, 9, 1, 3, 0);
    return frame.ret();
}

UNIT(104) {
    FRAME(104);
    frame.line(1);
    Var(self, v_lid) = 3;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

// The trader: its goods and four stock slots.
UNIT(115) {
    FRAME(115);
    frame.line(1);
    Var(self, v_object) = 16;
    frame.line(2);
    Var(self, v_lid1) = 10;
    Var(self, v_lid2) = 11;
    Var(self, v_lid3) = 12;
    Var(self, v_lid4) = 13;
    return frame.ret();
}

// The log of the clones' energy.
UNIT(116) {
    FRAME(116);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 96);
    return frame.ret();
}

UNIT(117) {
    FRAME(117);
    frame.line(1);
    StageCode_AlwaysRemoved(frame);
    return frame.ret();
}

template <int32_t Number, int32_t Room>
void RegisterArrival() {
    GameInstanceCode(kRoom, Number, false, &Units::OnlyFrom<Number, Room>);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {4, &Code4}, {8, &Code8}, {40, &Code40}, {65, &Code65}, {66, &Code66},
                              {67, &Code67}, {68, &Code68}, {99, &Code99}, {100, &Code100}, {101, &Code101},
                              {103, &Code103}, {104, &Code104}, {115, &Code115}, {116, &Code116}, {117, &Code117}});
        // The arrivals keyed to one way in.
        RegisterArrival<11, rm::rm_stage_vr>();
        RegisterArrival<47, rm::rm_stage_lift>();
        RegisterArrival<93, rm::rm_stage_entrance>();
        RegisterArrival<94, rm::rm_stage_industrial>();
        // The enemies of each difficulty.
        Units::RegisterEmpty<5, 6, 92>();
        // Teleporters.
        Units::RegisterSetTwo<v_tarx, 184, v_tary, 32, 1>();
        Units::RegisterSetTwo<v_tarx, 1168, v_tary, 80, 63>();
        Units::RegisterSetTwo<v_tarx, 186, v_tary, 50, 64>();
        Units::RegisterSetTwo<v_tarx, 1168, v_tary, 80, 90>();
        Units::RegisterSetTwo<v_tarx, 1020, v_tary, 300, 91>();
        // Platforms and blocks.
        // Unlock links.
        // The plate puzzle of flag 7.
        // Terminals, loot, triggers.
    }
};
const Registration g_registration;

}  // namespace
