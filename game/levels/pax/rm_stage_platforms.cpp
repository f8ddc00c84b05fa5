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
    ScriptFrame frame(fr_tsk_Room_rm_stage_platforms_Create, self, other, argc, args);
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
        RegisterMovingBlocks<64, true, 1, 4, 5, 7>();
        RegisterMovingBlocks<64, false, 2, 6, 39>();
        RegisterMovingBlocks<128, false, 11>();
        GameInstanceCode(kRoom, 3, false, &Code3);
        Units::RegisterSetTwo<v_tarx, 32, v_tary, 532, 56>();
        Units::RegisterSetTwo<v_tarx, 24, v_tary, 180, 57>();
        RegisterLaserMines<48, 48, false, 84, 88, 109, 110>();
        RegisterLaserMines<-48, -48, false, 85>();
        RegisterLaserMines<48, 48, true, 86>();
        RegisterLaserMines<-48, 48, false, 87>();
        RegisterLaserMines<112, 96, false, 93>();
        RegisterLaserMines<112, 96, true, 94>();
        RegisterLaserMines<-112, -96, false, 95>();
        GameInstanceCode(kRoom, 98, false, &Code98);
        GameInstanceCode(kRoom, 101, false, &Code101);
        GameInstanceCode(kRoom, 103, false, &Code103);
    }
};
const Registration g_registration;

}  // namespace
