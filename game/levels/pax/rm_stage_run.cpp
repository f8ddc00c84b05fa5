// rm_stage_run: the Hallway. The room code clears rain and snow; the instance
// codes give the two exits their rooms, keep the arrival of the side the player
// comes from, set the terminals, ladders, flags, teleporter targets, sliding
// jump pads, platforms, loot, the wheelers' loop around their block, the
// walkers' patrols and the scan markers' object, and keep eight instances for
// the harder modes.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_run";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_run_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_snow) = 0;
    return frame.ret();
}

// The instances that only the harder modes keep.
UNIT_T(HardModeOnly, bool Unused = false) {
    FRAME(Number);
    frame.line(1);
    frame.call(fn_scr_hardmode_kill, 1);
    return frame.ret();
}

// The loot containers: an item of the stage's loot level, and their slot.
UNIT_T(LootRoll, int32_t Slot) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    frame.line(2);
    Var(self, v_lid) = Slot;
    return frame.ret();
}

// The point of the wheeler's loop at the given offset from the instance.
CValue LoopPoint(ZMObjectBase* self, int32_t dx, int32_t dy) {
    CValue point;
    point[0] = Builtin(self, b_x).get() + CValue(dx);
    point[1] = Builtin(self, b_y).get() + CValue(dy);
    return point;
}

// The wheelers: an octagon around the block under them, from the top edge
// down the right side, along the bottom and up the left side.
UNIT_T(LoopPath, bool Unused = false) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_points) = 7;
    frame.line(2);
    static constexpr int32_t kOffsets[8][2] = {{16, 0},  {24, 8},   {24, 24}, {16, 32},
                                               {-16, 32}, {-24, 24}, {-24, 8}, {-16, 0}};
    CValue cpo = Var(self, v_cpo).get();
    if (!cpo.isArray()) cpo = CValue();
    for (int32_t i = 0; i < 8; ++i) cpo[i] = LoopPoint(self, kOffsets[i][0], kOffsets[i][1]);
    Var(self, v_cpo) = cpo;
    return frame.ret();
}

// The arrival for every way in but the Sawmill Deck.
UNIT(52) {
    FRAME(52);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_runaway)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// Changes nothing.
UNIT(54) {
    FRAME(54);
    return frame.ret();
}

// The arrival from the Sawmill Deck.
UNIT(70) {
    FRAME(70);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_runaway)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(84) {
    FRAME(84);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() - CValue(144);
    return frame.ret();
}

UNIT(85) {
    FRAME(85);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(72);
    return frame.ret();
}

template <int32_t... Numbers>
void RegisterHardModeOnly() {
    (GameInstanceCode(kRoom, Numbers, false, &HardModeOnly<Numbers>), ...);
}

template <int32_t... Numbers>
void RegisterLoopPaths() {
    (GameInstanceCode(kRoom, Numbers, false, &LoopPath<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterHardModeOnly<1, 2, 3, 4, 5, 6, 68, 69>();
        Units::RegisterSetTwo<v_tarx, 1250, v_tary, 420, 19>();
        Units::RegisterSetTwo<v_tarx, 770, v_tary, 112, 20>();
        Units::RegisterSetTwo<v_tarx, 1580, v_tary, 380, 21>();
        Units::RegisterSetTwo<v_tarx, 1590, v_tary, 380, 33>();
        Units::RegisterSetTwo<v_tarx, 980, v_tary, 120, 35>();
        Units::RegisterSetTwo<v_tarx, 960, v_tary, 850, 36>();
        GameInstanceCode(kRoom, 42, false, &LootRoll<42, 4>);
        GameInstanceCode(kRoom, 43, false, &LootRoll<43, 5>);
        GameInstanceCode(kRoom, 44, false, &LootRoll<44, 6>);
        Units::RegisterSetTwo<v_tarx, 1580, v_tary, 770, 51>();
        GameInstanceCode(kRoom, 52, false, &Code52);
        GameInstanceCode(kRoom, 54, false, &Code54);
        GameInstanceCode(kRoom, 70, false, &Code70);
        RegisterLoopPaths<72, 73, 74, 75, 76, 77, 78, 79, 80>();
        GameInstanceCode(kRoom, 84, false, &Code84);
        GameInstanceCode(kRoom, 85, false, &Code85);
    }
};
const Registration g_registration;

}  // namespace
