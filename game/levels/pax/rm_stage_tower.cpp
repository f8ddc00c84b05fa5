// rm_stage_tower: the Sentry Tower. The room code clears rain and snow; the
// instance codes number the terminals, hold the crates, set the moving blocks,
// the platforms and the anchor loop with its two blocks, link the switches,
// doors, the trap barrier and the shortcut ladder with its message, place the
// loot, give the patrols their far ends, the cabin its self-break, the wind its
// end, the lasers their cycle and the note its text, keep the harder modes'
// enemies, and keep one arrival by the room the player came from.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_tower";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_tower_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_snow) = 0;
    return frame.ret();
}

// The platforms going up and down: their run, held in place, some down first.
UNIT_T(Riser, int32_t Distance, bool Down) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_mo_dist_max) = Distance;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 2;
    if constexpr (Down) Var(self, v_dir) = 1;
    Var(self, v_platform) = 1;
    return frame.ret();
}

// The patrols: from their place to 48 px to the right.
ROOM_UNIT(Patrol) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(48);
    return frame.ret();
}

// The console drawn just behind its neighbours.
UNIT(5) {
    FRAME(5);
    frame.line(1);
    Builtin(self, b_depth) = Builtin(self, b_depth).get() + CValue(1);
    return frame.ret();
}

UNIT(30) {
    FRAME(30);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_lift;
    return frame.ret();
}

UNIT(31) {
    FRAME(31);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ladders;
    return frame.ret();
}

// The shortcut ladder and its message.
UNIT(32) {
    FRAME(32);
    frame.line(1);
    Var(self, v_unlockid) = 3;
    frame.line(2);
    Var(self, v_spawn) = 2;
    frame.line(3);
    Var(self, v_showMsg) = frame.call(fn_scr_text, 367);
    return frame.ret();
}

// The arrival for every way in but the Waste Slopes.
UNIT(41) {
    FRAME(41);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ladders});
    return frame.ret();
}

// The arrival from the Waste Slopes.
UNIT(42) {
    FRAME(42);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ladders});
    return frame.ret();
}

// The worker entrance's log.
UNIT(57) {
    FRAME(57);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 83);
    return frame.ret();
}

UNIT(59) {
    FRAME(59);
    frame.line(1);
    StageCode_LootRoll(frame, 10, 0, 3, 1);
    return frame.ret();
}

UNIT(60) {
    FRAME(60);
    frame.line(1);
    StageCode_LootRoll(frame, 12, 1, 2, 1);
    return frame.ret();
}

template <int32_t... Numbers>
void RegisterPatrols() {
    (GameInstanceCode(kRoom, Numbers, false, &Patrol<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{5, &Code5}, {30, &Code30}, {31, &Code31}, {32, &Code32}, {41, &Code41}, {42, &Code42},
                              {57, &Code57}, {59, &Code59}, {60, &Code60}});
        RegisterPatrols<54, 55, 56>();
        // Blocks and movers.
        GameInstanceCode(kRoom, 40, false, &Riser<40, 186, false>);
        GameInstanceCode(kRoom, 46, false, &Riser<46, 128, false>);
        GameInstanceCode(kRoom, 47, false, &Riser<47, 128, true>);
        // The anchor loop: the corners' legs and the two blocks going round it.
        // Terminals, links, loot.
        // The rest: cabin, teleporter, trap, wind, lasers.
        Units::RegisterSetTwo<v_tarx, 167, v_tary, 257, 44>();
    }
};
const Registration g_registration;

}  // namespace
