// rm_stage_fall: Steam Ravine between The Descent above and Excavation below. The
// room code clears darkness, rain and snow; the instance codes keep one arrival by
// whether the player comes from Excavation, give the exits their rooms, mark the
// blocks the ladders clear, number the terminals, link the switches to the doors
// and the folded ladder, aim the teleporters, set the mover and the moving pads,
// the one-way and breakable blocks, the hard-mode enemies, the loot, the lasers
// and the uplink counter that switches one of them off.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_fall";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_fall_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// Code 0: the arrival from anywhere but Excavation.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_underground});
    return frame.ret();
}

// The block going left 120 and back.
UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_mo_dist_max) = 120;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 1;
    Var(self, v_dir) = -1;
    return frame.ret();
}

// The hidden ladder of two pieces, unfolded by flag 1.
UNIT(18) {
    FRAME(18);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_spawn) = 2;
    Var(self, v_hide) = 1;
    return frame.ret();
}

UNIT(40) {
    FRAME(40);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_underground});
    return frame.ret();
}

UNIT(52) {
    FRAME(52);
    frame.line(1);
    Var(self, v_myid) = 33;
    Var(self, v_myStrength) = 4;
    Var(self, v_lid) = 3;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterSetOne<v_ladderkill, 1, 1, 8>();
        Units::RegisterSetOne<v_tid, 1, 2>();
        Units::RegisterSetOne<v_tid, 2, 13>();
        Units::RegisterSetOne<v_tid, 4, 56>();
        Units::RegisterSetOne<v_platform, 1, 3, 5, 7, 14, 32, 33, 34, 35, 36, 48>();
        Units::RegisterSetOne<v_lid, 1, 6>();
        Units::RegisterSetOne<v_lid, 6, 55>();
        Units::RegisterSetOne<v_unlockid, 1, 28>();
        Units::RegisterSetOne<v_unlockid, 2, 19, 25>();
        Units::RegisterSetOne<v_unlockid, 3, 10, 12, 20>();
        Units::RegisterSetOne<v_unlockid, 4, 9, 11, 21>();
        Units::RegisterSetOne<v_unlockid, 5, 26, 51>();
        Units::RegisterSetOne<v_destination, rm::rm_stage_descent, 17>();
        Units::RegisterSetOne<v_destination, rm::rm_stage_underground, 29>();
        Units::RegisterSetOne<v_destroyable, 1, 30, 31>();
        Units::RegisterSetOne<v_onOff, 1, 57, 58>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 752, v_tary, 704, 15>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 820, v_tary, 200, 16>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 80, v_tary, 880, 38>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 147, v_tary, 1248, 39>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 120, v_tary, 1200, 44>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 160, v_tary, 620, 45>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 630, v_tary, 360, 47>();
        Units::RegisterSetTwoOnOneLine<v_moveDir, 1, v_moveDist, 80, 22, 24>();
        Units::RegisterSetTwoOnOneLine<v_moveDir, -1, v_moveDist, 80, 23>();
        Units::RegisterSetTwoOnOneLine<v_myid, 41, v_lid, 2, 27>();
        Units::RegisterSetTwoOnOneLine<v_lvlup, 1, v_tid, 3, 37>();
        Units::RegisterSetTwoOnOneLine<v_myid, 19, v_lid, 4, 53>();
        Units::RegisterSetTwoOnOneLine<v_sBig, 1, v_lid, 5, 54>();
        Units::RegisterSetTwoOnOneLine<v_onOff, 1, v_unlockid, 6, 59>();
        Units::RegisterSetTwoOnOneLine<v_iTerminal, 1, v_unlockid, 6, 60>();
        GameInstanceCode(kRoom, 41, false, &Units::HardMode<41, 1>);
        GameInstanceCode(kRoom, 42, false, &Units::HardMode<42, 1>);
        GameInstanceCode(kRoom, 43, false, &Units::HardMode<43, 2>);
        GameInstanceCode(kRoom, 46, false, &Units::HardMode<46, 1>);
        GameInstanceCode(kRoom, 49, false, &Units::HardMode<49, 1>);
        GameInstanceCode(kRoom, 50, false, &Units::HardMode<50, 2>);
        Units::RegisterCodes({{0, &Code0}, {4, &Code4}, {18, &Code18}, {40, &Code40}, {52, &Code52}});
    }
};
const Registration g_registration;

}  // namespace
