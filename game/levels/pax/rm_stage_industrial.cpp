// rm_stage_industrial: the Production, the factory floors between the Flooded
// Lab above and the Sub Dock below. The room code sets the rain; the instance
// codes keep the arrivals by the room the player came from, keep two
// instances for the harder modes, give the blocks and the two moving
// platforms their settings, number the terminals and loot, roll four items,
// link the teleporters in a ring, the ladder spawners, levers, doors and the
// one-way lasers, and link the exits to the Flooded Lab and the Sub Dock.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_industrial";
using Units = RoomUnits<kRoom>;
// The pop-up of the shortcut ladder.
constexpr int32_t kShortcutText = 367;

// Light rain through the factory roof, no snow.
RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_industrial_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 40;
    frame.line(2);
    Global(gv_snow) = 0;
    return frame.ret();
}

ROOM_UNIT(MovingPlatform) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_dir) = 1;
    Var(self, v_platform) = 1;
    Var(self, v_move) = 1;
    Var(self, v_mo_dist_max) = 360;
    return frame.ret();
}

// Items rolled from the stage's loot level: Kind 0 items, 2 gear.
template <int32_t Number, int32_t Slot, int32_t Kind>
RValue Rolled(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 1, Global(gv_stage_loot).get(), Kind);
    frame.line(2);
    Var(self, v_lid) = Slot;
    return frame.ret();
}

// One-way lasers: the player passes from the left while they are on.
ROOM_UNIT(OneWayLaser) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_playerpass) = 1;
    Var(self, v_unlockid) = 3;
    Var(self, v_noCam) = 1;
    return frame.ret();
}

// Codes 1 and 76: the instances of every way in but the one up from the Sub Dock.
ROOM_UNIT(NotFromTheSubDock) {
    FRAME(Number);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_underwater});
    return frame.ret();
}

UNIT(6) {
    FRAME(6);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// The shortcut ladder, with its pop-up.
UNIT(14) {
    FRAME(14);
    frame.line(1);
    Var(self, v_unlockid) = 6;
    Var(self, v_spawn) = 2;
    frame.line(3);
    Var(self, v_showMsg) = frame.call(fn_scr_text, kShortcutText);
    return frame.ret();
}

UNIT(33) {
    FRAME(33);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_lab;
    return frame.ret();
}

UNIT(34) {
    FRAME(34);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_underwater;
    return frame.ret();
}

// A barrier of the harder modes, linked to unlock 1.
UNIT(54) {
    FRAME(54);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    frame.line(2);
    Var(self, v_unlockid) = 1;
    return frame.ret();
}

// The arrival up from the Sub Dock.
UNIT(60) {
    FRAME(60);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_underwater});
    return frame.ret();
}

UNIT(66) {
    FRAME(66);
    frame.line(1);
    Var(self, v_noCam) = 1;
    Var(self, v_unlockid) = 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{1, &NotFromTheSubDock<1>}, {6, &Code6}, {14, &Code14}, {33, &Code33}, {34, &Code34},
                              {54, &Code54}, {60, &Code60}, {66, &Code66}, {76, &NotFromTheSubDock<76>},
                              {5, &Units::Empty<5>}, {25, &MovingPlatform<25>}, {26, &MovingPlatform<26>},
                              {62, &OneWayLaser<62>}, {63, &OneWayLaser<63>}, {64, &OneWayLaser<64>},
                              {65, &OneWayLaser<65>}});
        // Terminals, loot and items.
        GameInstanceCode(kRoom, 44, false, &Rolled<44, 5, 2>);
        GameInstanceCode(kRoom, 46, false, &Rolled<46, 11, 0>);
        GameInstanceCode(kRoom, 47, false, &Rolled<47, 7, 0>);
        GameInstanceCode(kRoom, 48, false, &Rolled<48, 8, 0>);
        // Blocks.
        // Teleporters, ladder spawners and unlock links.
    }
};
const Registration g_registration;

}  // namespace
