// rm_stage_road: the City Road, the rainy street between the Bay Garage and the
// Road Hunter car chase. The room code sets rain and thunder; the instance codes
// keep one arrival by the room the player came from, keep the hard-mode
// enemies by the difficulty, number the terminals, loot and signs, make the
// two puzzles of four plates, give the spawners their enemy, hold one enemy
// until it is hurt, park the car, keep the scanner on the road for a player
// without one, and link the four exits to the Bay Garage and the Road Hunter.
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

constexpr char kRoom[] = "rm_stage_road";
using Units = RoomUnits<kRoom>;
// The enemy both spawners make.
constexpr int32_t kSpawnedEnemy = 538;
// The scanner hint, the scanner's equipment slot and the scanner item.
constexpr int32_t kScannerHint = 33;
constexpr int32_t kScannerSlot = 5;
constexpr int32_t kScannerItem = 17;

// Heavy rain with thunder.
RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_road_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 144;
    frame.line(2);
    Global(gv_snow) = 0;
    frame.line(3);
    Global(gv_thunder) = 1;
    return frame.ret();
}

// The arrival from the Bay Garage and every other way in.
UNIT(6) {
    FRAME(6);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_roboss});
    return frame.ret();
}

UNIT(8) {
    FRAME(8);
    frame.line(1);
    Var(self, v_ienemy) = kSpawnedEnemy;
    return frame.ret();
}

// The second spawner, from difficulty 1.
UNIT(9) {
    FRAME(9);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    frame.line(2);
    Var(self, v_ienemy) = kSpawnedEnemy;
    return frame.ret();
}

UNIT(11) {
    FRAME(11);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_garage;
    return frame.ret();
}

UNIT(14) {
    FRAME(14);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_roboss;
    return frame.ret();
}

UNIT(21) {
    FRAME(21);
    frame.line(1);
    Var(self, v_myid) = 2;
    Var(self, v_unlockid) = 3;
    Var(self, v_tier) = 1;
    Var(self, v_elements) = 4;
    return frame.ret();
}

UNIT(22) {
    FRAME(22);
    frame.line(1);
    Var(self, v_elements) = 4;
    Var(self, v_tier) = 1;
    Var(self, v_myid) = 4;
    Var(self, v_unlockid) = 3;
    return frame.ret();
}

UNIT(23) {
    FRAME(23);
    frame.line(1);
    Var(self, v_tier) = 1;
    Var(self, v_myid) = 3;
    Var(self, v_unlockid) = 3;
    Var(self, v_elements) = 4;
    return frame.ret();
}

UNIT(24) {
    FRAME(24);
    frame.line(1);
    Var(self, v_tier) = 1;
    Var(self, v_myid) = 1;
    Var(self, v_unlockid) = 3;
    Var(self, v_elements) = 4;
    return frame.ret();
}

// In the harder modes a better item.
UNIT(37) {
    FRAME(37);
    frame.line(1);
    Var(self, v_lid) = 5;
    frame.line(2);
    if (StageCode_HardMode())
        Var(self, v_myid) = 48;
    else
        Var(self, v_myid) = 1;
    return frame.ret();
}

// The scanner lies on the road only for a player who has none equipped and has
// not yet seen the scanner hint.
UNIT(54) {
    FRAME(54);
    frame.line(1);
    if (Global(gv_stage_tutorial).get()[kScannerHint] == CValue(0) &&
        CValue(Global(gv_invdata).get()[kScannerSlot])[2] == CValue(0)) {
        frame.line(2);
        Var(self, v_lid) = 9;
        Var(self, v_myid) = kScannerItem;
        Var(self, v_pickupTuto) = kScannerHint;
        return frame.ret();
    }
    frame.line(5);
    frame.call(fn_instance_destroy);
    return frame.ret();
}

// The arrival from the Road Hunter.
UNIT(64) {
    FRAME(64);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_roboss});
    return frame.ret();
}

UNIT(65) {
    FRAME(65);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    frame.line(2);
    Var(self, v_destination) = rm::rm_stage_garage;
    return frame.ret();
}

UNIT(70) {
    FRAME(70);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    frame.line(2);
    Var(self, v_destination) = rm::rm_stage_roboss;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        // Arrivals, exits, spawners, the puzzles' second plates and the items that depend on the player.
        Units::RegisterCodes({{6, &Code6}, {8, &Code8}, {9, &Code9}, {11, &Code11}, {14, &Code14}, {21, &Code21},
                              {22, &Code22}, {23, &Code23}, {24, &Code24}, {37, &Code37}, {54, &Code54}, {64, &Code64},
                              {65, &Code65}, {70, &Code70}});
        // Terminals, loot, items, number signs and triggers.
        // The first puzzle's plates and the unlock links.
    }
};
const Registration g_registration;

}  // namespace
