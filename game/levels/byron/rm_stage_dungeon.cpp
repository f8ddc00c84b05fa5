// rm_stage_dungeon: the Underground between the Metal Abyss, Heat City and the
// hidden Dusty Ruins. The room code darkens the room and clears thunder and rain;
// the instance codes keep one arrival by the room the player comes from, give the
// three exits their rooms, fill the chests (a big one for a karma of -8 or less,
// one from the stage's loot level), set the terminals, the darkness zone, the
// pool, the one-way and crumbling blocks, the seven moving blocks, the switches
// and locks of unlock ids 1 to 8 (three floor switches of lock 1), the ladder's
// hatch, the teleporters' targets, the two wheelers' loop, the walker's turn and
// the two hard-mode enemies.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_dungeon";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_dungeon_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.7;
    frame.line(2);
    Global(gv_thunder) = 0;
    frame.line(3);
    Global(gv_rain) = 0;
    return frame.ret();
}

// The moving blocks: direction, leg length and axis (1 across, 2 up and down), and
// the unlock id that starts them (none when 0).
template <int32_t Number, int32_t Dir, int32_t Distance, int32_t Move, int32_t Unlock>
TEMPLATE_UNIT(Mover) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_dir) = Dir;
    frame.line(2);
    Var(self, v_mo_dist_max) = Distance;
    frame.line(3);
    Var(self, v_move) = Move;
    if (Unlock != 0) {
        frame.line(4);
        Var(self, v_unlockid) = Unlock;
    }
    return frame.ret();
}

// Codes 68 and 69: the wheelers' loop round the block under the mid ledge, from
// opposite corners.
void WheelerLoop(ScriptFrame& frame, ZMObjectBase* self, const int32_t (&corners)[4][2]) {
    frame.line(1);
    Var(self, v_points) = 3;
    CValue cpo;
    for (int32_t i = 0; i < 4; ++i) {
        frame.line(2 + i);
        CValue point;
        point[0] = corners[i][0];
        point[1] = corners[i][1];
        cpo[i] = point;
    }
    Var(self, v_cpo) = cpo;
}

// The darkness zone.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    Var(self, v_dkn) = 0.6;
    return frame.ret();
}

// The chest holding an item of the stage's loot level.
UNIT(58) {
    FRAME(58);
    frame.line(1);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 1, Global(gv_stage_loot).get(), 0);
    frame.line(2);
    Var(self, v_lid) = 7;
    return frame.ret();
}

UNIT(68) {
    FRAME(68);
    static constexpr int32_t kCorners[4][2] = {{736, 240}, {864, 240}, {864, 272}, {736, 272}};
    WheelerLoop(frame, self, kCorners);
    return frame.ret();
}

UNIT(69) {
    FRAME(69);
    static constexpr int32_t kCorners[4][2] = {{864, 272}, {736, 272}, {736, 240}, {864, 240}};
    WheelerLoop(frame, self, kCorners);
    return frame.ret();
}

// The walker turns 32 px right of where it stands.
UNIT(73) {
    FRAME(73);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(32);
    return frame.ret();
}

template <int32_t Dir, int32_t Distance, int32_t Move, int32_t Unlock, int32_t... Numbers>
void RegisterMovers() {
    (GameInstanceCode(kRoom, Numbers, false, &Mover<Numbers, Dir, Distance, Move, Unlock>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 1, false, &Code1);
        RegisterMovers<1, 64, 2, 0, 23, 26, 28, 29>();
        RegisterMovers<1, 104, 1, 2, 24, 59>();
        RegisterMovers<-1, 156, 2, 3, 67>();
        GameInstanceCode(kRoom, 58, false, &Code58);
        Units::RegisterSetTwo<v_tarx, 370, v_tary, 40, 62>();
        Units::RegisterSetTwo<v_tarx, 680, v_tary, 250, 63>();
        GameInstanceCode(kRoom, 68, false, &Code68);
        GameInstanceCode(kRoom, 69, false, &Code69);
        GameInstanceCode(kRoom, 73, false, &Code73);
    }
};
const Registration g_registration;

}  // namespace
