// rm_stage_cave: the Storage Hub, the second stage of PAX. The room code sets
// the weather, the skills flag and the tutorial line's step; the instance codes
// keep one arrival by the room the player came from, keep the hard-mode
// instances by the difficulty, give the pools, blocks and movers their
// settings, link the doors, levers, puzzles, terminals, teleporters and loot,
// give the patrols their far ends and link the exits to the Bay Garage, the
// Sub Valve and the Clone Center.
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

constexpr char kRoom[] = "rm_stage_cave";
using Units = RoomUnits<kRoom>;
// The step of the guided tutorial line that the room moves it on to.
constexpr int32_t kTutorialStep = 5;
// The scanner hint of the pickup with the scanner.
constexpr int32_t kScannerHint = 33;

// The skills flag, rain without thunder, and the tutorial line at least at its fifth step.
RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_cave_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_player_skills) = 1;
    frame.line(2);
    Global(gv_thunder) = 0;
    frame.line(3);
    Global(gv_rain) = 96;
    frame.line(4);
    Global(gv_snow) = 0;
    frame.line(5);
    if (Global(gv_tutoline).get() < CValue(kTutorialStep)) Global(gv_tutoline) = kTutorialStep;
    return frame.ret();
}

// Units that set three variables, in this order.
template <int32_t Number, const GameVariable& First, int32_t FirstValue, const GameVariable& Second,
          int32_t SecondValue, const GameVariable& Third, int32_t ThirdValue>
RValue SetThree(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, First) = FirstValue;
    frame.line(2);
    Var(self, Second) = SecondValue;
    frame.line(3);
    Var(self, Third) = ThirdValue;
    return frame.ret();
}

// A moving block: its start direction (set first, last or not at all: 0), its run,
// how it holds, its axis, and for a moving platform its companion platform.
template <int32_t Number, int32_t DirFirst, int32_t Distance, int32_t Move, int32_t DirLast, int32_t Platform>
RValue Mover(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    if constexpr (DirFirst != 0) Var(self, v_dir) = DirFirst;
    Var(self, v_mo_dist_max) = Distance;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = Move;
    if constexpr (Platform != 0) Var(self, v_platform) = Platform;
    if constexpr (DirLast != 0) Var(self, v_dir) = DirLast;
    return frame.ret();
}

// Patrols: the far end of the run from the placed x, then (level above 0) the hard-mode filter.
template <int32_t Number, int32_t Distance, int32_t Level>
RValue Patrol(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(Distance);
    if constexpr (Level > 0) {
        frame.line(2);
        StageCode_HardModeFilter(frame, Level);
    }
    return frame.ret();
}

// Decorations drawn nearer: their depth lowered by a step.
template <int32_t Number, int32_t Step>
RValue Nearer(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Builtin(self, b_depth) = Builtin(self, b_depth).get() - CValue(Step);
    return frame.ret();
}

// Cabins shown with their first frame.
ROOM_UNIT(FirstFrame) {
    FRAME(Number);
    frame.line(1);
    Builtin(self, b_image_index) = 0;
    return frame.ret();
}

// The arrival from the Clone Center and every other way in but the two below.
UNIT(4) {
    FRAME(4);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_garage, rm::rm_stage_cavehide});
    return frame.ret();
}

// The arrival from the Bay Garage.
UNIT(5) {
    FRAME(5);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_garage});
    return frame.ret();
}

// The arrival from the Sub Valve.
UNIT(9) {
    FRAME(9);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_cavehide});
    return frame.ret();
}

UNIT(79) {
    FRAME(79);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_garage;
    return frame.ret();
}

// The scanner: a better one in the harder modes, with the scanner hint on pick-up.
UNIT(94) {
    FRAME(94);
    frame.line(1);
    Var(self, v_lid) = 2;
    Var(self, v_myid) = 18;
    frame.line(3);
    if (StageCode_HardMode()) Var(self, v_myid) = 19;
    frame.line(4);
    Var(self, v_pickupTuto) = kScannerHint;
    return frame.ret();
}

UNIT(101) {
    FRAME(101);
    frame.line(1);
    Var(self, v_sprite) = spr::spr_381;
    return frame.ret();
}

UNIT(111) {
    FRAME(111);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_cavehide;
    return frame.ret();
}

UNIT(132) {
    FRAME(132);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_start;
    return frame.ret();
}

template <int32_t Distance, int32_t Level, int32_t... Numbers>
void RegisterPatrols() {
    (GameInstanceCode(kRoom, Numbers, false, &Patrol<Numbers, Distance, Level>), ...);
}

template <int32_t Step, int32_t... Numbers>
void RegisterNearer() {
    (GameInstanceCode(kRoom, Numbers, false, &Nearer<Numbers, Step>), ...);
}

template <int32_t... Numbers>
void RegisterFirstFrame() {
    (GameInstanceCode(kRoom, Numbers, false, &FirstFrame<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        // Arrivals, exits and the scanner.
        Units::RegisterCodes({{4, &Code4}, {5, &Code5}, {9, &Code9}, {79, &Code79}, {94, &Code94}, {101, &Code101},
                              {111, &Code111}, {132, &Code132}});
        Units::RegisterAlwaysRemoved<7, 63, 115>();
        Units::RegisterEmpty<13, 14, 16, 17, 18, 19, 20, 21, 133, 141>();
        RegisterPatrols<48, 0, 102>();
        RegisterPatrols<48, 1, 103, 104>();
        RegisterPatrols<48, 2, 106, 107, 108>();
        RegisterPatrols<64, 0, 127>();
        // The pools, blocks and movers.
        GameInstanceCode(kRoom, 50, false, &Mover<50, 0, 64, 1, 0, 0>);
        GameInstanceCode(kRoom, 51, false, &Mover<51, 0, 120, 2, 0, 1>);
        GameInstanceCode(kRoom, 52, false, &Mover<52, -1, 192, 1, 0, 0>);
        GameInstanceCode(kRoom, 54, false, &Mover<54, 1, 192, 1, 0, 0>);
        GameInstanceCode(kRoom, 55, false, &Mover<55, -1, 128, 1, 0, 0>);
        GameInstanceCode(kRoom, 56, false, &Mover<56, 1, 192, 1, 0, 0>);
        GameInstanceCode(kRoom, 57, false, &Mover<57, 0, 64, 1, 0, 0>);
        GameInstanceCode(kRoom, 58, false, &Mover<58, 0, 64, 1, 1, 0>);
        RegisterNearer<100, 25>();
        RegisterNearer<1, 121, 122, 123, 124>();
        RegisterFirstFrame<119, 120, 125, 126>();
        // Triggers, unlock links and the puzzles.
        GameInstanceCode(kRoom, 87, false, &SetThree<87, v_tier, 1, v_unlockid, 5, v_myid, 1>);
        GameInstanceCode(kRoom, 88, false, &SetThree<88, v_tier, 1, v_unlockid, 5, v_myid, 2>);
        GameInstanceCode(kRoom, 89, false, &SetThree<89, v_tier, 1, v_unlockid, 5, v_myid, 3>);
        // Loot, terminals, items, notes, number signs and teleporters.
    }
};
const Registration g_registration;

}  // namespace
