// rm_stage_platforms: Logistics. The room code clears rain and snow; the
// instance codes set the moving blocks' runs, the platforms, the flags of the
// doors, barriers, switches and the plate puzzle, the terminals' numbers, the
// two teleporters' targets, the exit, the jump pad, the laser mines' fields,
// the office note, the enemies' patrols, the loot and the trader's stock, the
// breakable blocks and the mirror's limit, and keep one arrival unless the
// player comes from the Cybercomplex; thirteen instances are for the harder modes.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_platforms";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_platforms_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_snow) = 0;
    return frame.ret();
}

// The moving blocks: their run, held in place, moving; some start the other way.
UNIT_T(MovingBlock, int32_t Distance, bool Turned) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_mo_dist_max) = Distance;
    frame.line(2);
    Var(self, v_bottom) = 1;
    frame.line(3);
    Var(self, v_move) = 1;
    if (Turned) {
        frame.line(4);
        Var(self, v_dir) = 1;
    }
    return frame.ret();
}

// The laser mines: the extent of their field; some are frozen by a flag, some
// are for the harder modes only (the filter comes after the settings).
UNIT_T(LaserMine, int32_t XDis, int32_t YDis, bool HardOnly) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_xdis) = XDis;
    frame.line(2);
    Var(self, v_ydis) = YDis;
    if (HardOnly) {
        frame.line(3);
        frame.call(fn_scr_hardmode_kill, 1);
    }
    return frame.ret();
}

// The arrival for every way in but the Cybercomplex.
UNIT(3) {
    FRAME(3);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_tech)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(58) {
    FRAME(58);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_production;
    return frame.ret();
}

UNIT(89) {
    FRAME(89);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 84);
    return frame.ret();
}

UNIT(98) {
    FRAME(98);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(64);
    frame.line(2);
    frame.call(fn_scr_hardmode_kill, 1);
    return frame.ret();
}

UNIT(101) {
    FRAME(101);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(112);
    return frame.ret();
}

UNIT(102) {
    FRAME(102);
    frame.line(1);
    Var(self, v_unlockid) = 3;
    Var(self, v_xdis) = 96;
    Var(self, v_ydis) = -72;
    return frame.ret();
}

UNIT(103) {
    FRAME(103);
    frame.line(1);
    Var(self, v_xdis) = -96;
    Var(self, v_ydis) = 72;
    Var(self, v_unlockid) = 3;
    frame.line(4);
    frame.call(fn_scr_hardmode_kill, 1);
    return frame.ret();
}

UNIT(117) {
    FRAME(117);
    frame.line(1);
    Var(self, v_unlockid) = 4;
    Var(self, v_xdis) = -152;
    Var(self, v_ydis) = 80;
    return frame.ret();
}

// The trader: its goods and four stock slots.
UNIT(119) {
    FRAME(119);
    frame.line(1);
    Var(self, v_object) = 16;
    frame.line(2);
    Var(self, v_lid1) = 6;
    Var(self, v_lid2) = 7;
    Var(self, v_lid3) = 8;
    Var(self, v_lid4) = 9;
    return frame.ret();
}

template <int32_t Distance, bool Turned, int32_t... Numbers>
void RegisterMovingBlocks() {
    (GameInstanceCode(kRoom, Numbers, false, &MovingBlock<Numbers, Distance, Turned>), ...);
}

template <int32_t XDis, int32_t YDis, bool HardOnly, int32_t... Numbers>
void RegisterLaserMines() {
    (GameInstanceCode(kRoom, Numbers, false, &LaserMine<Numbers, XDis, YDis, HardOnly>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterSetOne<v_bg, 0, 0>();
        RegisterMovingBlocks<64, true, 1, 4, 5, 7>();
        RegisterMovingBlocks<64, false, 2, 6, 39>();
        RegisterMovingBlocks<128, false, 11>();
        GameInstanceCode(kRoom, 3, false, &Code3);
        Units::RegisterSetOne<v_platform, 1, 8, 9, 10, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32>();
        Units::RegisterSetOne<v_unlockid, 1, 12, 13, 14, 15, 16, 17, 18, 19, 34, 35, 38, 66, 67, 68, 69, 70, 71, 72>();
        Units::RegisterSetOne<v_tid, 1, 33>();
        Units::RegisterSetOne<v_unlockid, 3, 36, 123, 124>();
        Units::RegisterSetOne<v_lid, 1, 37>();
        Units::RegisterSetOne<v_tid, 2, 40>();
        Units::RegisterSetOne<v_unlockid, 5, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 73, 74>();
        Units::RegisterSetOne<v_tid, 3, 55>();
        Units::RegisterSetTwo<v_tarx, 32, v_tary, 532, 56>();
        Units::RegisterSetTwo<v_tarx, 24, v_tary, 180, 57>();
        GameInstanceCode(kRoom, 58, false, &Code58);
        Units::RegisterSetTwo<v_unlockid, 4, v_spawn, 4, 59>();
        Units::RegisterSetOne<v_unlockid, 2, 60, 75>();
        Units::RegisterSetOne<v_unlockid, 4, 61>();
        Units::RegisterSetTwo<v_myid, 4, v_unlockid, 3, 62>();
        Units::RegisterSetTwo<v_myid, 2, v_unlockid, 3, 63>();
        Units::RegisterSetTwo<v_myid, 1, v_unlockid, 3, 64>();
        Units::RegisterSetTwo<v_myid, 3, v_unlockid, 3, 65>();
        Units::RegisterSetOne<v_tid, 4, 76>();
        Units::RegisterSetOne<v_ladderkill, 1, 77>();
        Units::RegisterSetTwo<v_moveDir, 1, v_moveDist, 32, 78>();
        Units::RegisterSetOne<v_unlockid, 6, 79, 80, 91>();
        Units::RegisterSetOne<v_unlockid, 7, 81, 82>();
        Units::RegisterSetOne<v_unlockid, 8, 83, 96, 97>();
        RegisterLaserMines<48, 48, false, 84, 88, 109, 110>();
        RegisterLaserMines<-48, -48, false, 85>();
        RegisterLaserMines<48, 48, true, 86>();
        RegisterLaserMines<-48, 48, false, 87>();
        GameInstanceCode(kRoom, 89, false, &Code89);
        Units::RegisterSetTwo<v_unlockid, 7, v_unlockid2, 6, 90>();
        Units::RegisterSetTwo<v_unlockid, 8, v_unlockid2, 7, 92>();
        RegisterLaserMines<112, 96, false, 93>();
        RegisterLaserMines<112, 96, true, 94>();
        RegisterLaserMines<-112, -96, false, 95>();
        GameInstanceCode(kRoom, 98, false, &Code98);
        Units::RegisterHardMode<1, 99, 104, 106, 107, 108, 111, 112, 113>();
        Units::RegisterSetOne<v_dontmove, 1, 100>();
        GameInstanceCode(kRoom, 101, false, &Code101);
        GameInstanceCode(kRoom, 102, false, &Code102);
        GameInstanceCode(kRoom, 103, false, &Code103);
        Units::RegisterHardMode<2, 105>();
        Units::RegisterSetTwo<v_lid, 2, v_myid, 49, 114>();
        Units::RegisterSetTwo<v_lid, 3, v_myid, 49, 115>();
        Units::RegisterSetTwo<v_lid, 4, v_myid, 44, 116>();
        GameInstanceCode(kRoom, 117, false, &Code117);
        Units::RegisterSetTwo<v_lid, 5, v_myid, 9, 118>();
        GameInstanceCode(kRoom, 119, false, &Code119);
        Units::RegisterSetOne<v_destroyable, 1, 120, 121, 122, 127, 128, 129>();
        Units::RegisterSetTwo<v_lid, 11, v_myid, 15, 125>();
        Units::RegisterSetTwo<v_lid, 10, v_myid, 19, 126>();
        Units::RegisterSetTwo<v_lid, 6, v_myid, 59, 130>();
        Units::RegisterSetTwo<v_lid, 7, v_myid, 59, 131>();
        Units::RegisterSetTwo<v_lid, 8, v_myid, 59, 132>();
        Units::RegisterSetTwo<v_lid, 9, v_myid, 59, 133>();
        Units::RegisterSetOne<v_xCutR, 1006, 134>();
    }
};
const Registration g_registration;

}  // namespace
