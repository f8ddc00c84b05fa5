// rm_stage_underground: Excavation between Steam Ravine and Core Factory. The room
// code dims the room and clears thunder, rain and snow; the instance codes keep one
// arrival by whether the player comes from Core Factory, give the exits their rooms,
// number the terminals, aim the teleporters, set the movers, the one-way, held and
// resting blocks, the plugs the ladders clear, the doors, switches, plates and hatches
// by flag, the laser barriers, the lanterns, the loot, the workstation's note, the
// consoles drawn in front and the wheelers' loops round their blocks.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_underground";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_underground_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.4;
    frame.line(2);
    Global(gv_thunder) = 0;
    frame.line(3);
    Global(gv_rain) = 0;
    frame.line(4);
    Global(gv_snow) = 0;
    return frame.ret();
}

// Codes 63 and 64: drawn 100 nearer the front than their create event left them.
template <int32_t Number>
RValue InFront(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Builtin(self, b_depth) = Builtin(self, b_depth).get() - CValue(100);
    return frame.ret();
}

// Codes 69 to 72 and 80: laser barriers the player passes, gone with flag 4 without a camera pan.
template <int32_t Number>
RValue Barrier(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_noCam) = 1;
    Var(self, v_playerpass) = 1;
    Var(self, v_unlockid) = 4;
    return frame.ret();
}

// Codes 90 to 92: the wheelers' loop round the block under them, from the top edge
// down the right side (64 wide, 16 high, corners cut by 8), back along the bottom and
// up the left side to the instance's own place.
template <int32_t Number>
RValue Loop(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    constexpr double kWidth = 64, kHeight = 16;
    StageCode_PathPoints(frame, {{kWidth, 0},
                                 {kWidth + 8, 8},
                                 {kWidth + 8, kHeight + 8},
                                 {kWidth, kHeight + 16},
                                 {0, kHeight + 16},
                                 {-8, kHeight + 8},
                                 {-8, 8},
                                 {0, 0}});
    return frame.ret();
}

UNIT(3) {
    FRAME(3);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_factory});
    return frame.ret();
}

UNIT(14) {
    FRAME(14);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_factory});
    return frame.ret();
}

// The one-way block going across 128 and back.
UNIT(41) {
    FRAME(41);
    frame.line(1);
    Var(self, v_move) = 1;
    Var(self, v_mo_dist_max) = 128;
    Var(self, v_platform) = 1;
    return frame.ret();
}

UNIT(55) {
    FRAME(55);
    frame.line(1);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    frame.line(2);
    Var(self, v_lid) = 5;
    return frame.ret();
}

// The one-way block going down 160 and back.
UNIT(65) {
    FRAME(65);
    frame.line(1);
    Var(self, v_platform) = 1;
    Var(self, v_mo_dist_max) = 160;
    Var(self, v_dir) = 1;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 2;
    return frame.ret();
}

UNIT(78) {
    FRAME(78);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 75);
    return frame.ret();
}

// The hidden hatch whose four-piece ladder flag 4 unfolds.
UNIT(94) {
    FRAME(94);
    frame.line(1);
    Var(self, v_unlockid) = 4;
    Var(self, v_spawn) = 4;
    Var(self, v_hide) = 1;
    return frame.ret();
}

template <int32_t... Numbers>
void RegisterBarriers() {
    (GameInstanceCode(kRoom, Numbers, false, &Barrier<Numbers>), ...);
}

template <int32_t... Numbers>
void RegisterLoops() {
    (GameInstanceCode(kRoom, Numbers, false, &Loop<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 63, false, &InFront<63>);
        GameInstanceCode(kRoom, 64, false, &InFront<64>);
        RegisterBarriers<69, 70, 71, 72, 80>();
        RegisterLoops<90, 91, 92>();
        Units::RegisterCodes({{3, &Code3}, {14, &Code14}, {41, &Code41}, {55, &Code55}, {65, &Code65}, {78, &Code78},
                              {94, &Code94}});
    }
};
const Registration g_registration;

}  // namespace
