// rm_stage_ionSewer: Sewer Access, the sewer hall between Sub Access, Root Vent
// and the hatch up to Ion Armory. The room code clears darkness and rain; the
// instance codes give the three exits their rooms, keep one arrival by the room
// the player comes from, and set the one-way shelves, the pair of teleporters,
// the waiting lift, the blocks floating in the channels, the flyer spawners, the
// levers with their door and folded ladder, the pick-ups and the falling ladder.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/global_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/script_names.h"

namespace {

GameVariable v_wait("wait");
GameVariable v_dir("dir");
GameVariable v_mo_dist_max("mo_dist_max");
GameVariable v_move("move");
GameVariable v_ienemy("ienemy");
GameVariable v_unlockid("unlockid");
GameVariable v_spawn("spawn");
GameVariable v_lid("lid");
GameVariable v_myid("myid");

constexpr char kRoom[] = "rm_stage_ionSewer";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_ionSewer_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Code 4: the arrival for every player who comes neither from Sub Access nor
// from Ion Armory.
UNIT(4) {
    FRAME(4);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionDive))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionArmory))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

// The lift waits for the player, then rises 96 px and comes back.
UNIT(8) {
    FRAME(8);
    frame.line(1);
    Var(self, v_wait) = 1;
    frame.line(2);
    Var(self, v_dir) = -1;
    frame.line(3);
    Var(self, v_mo_dist_max) = 96;
    frame.line(4);
    Var(self, v_move) = 2;
    return frame.ret();
}

// Codes 19 and 20: spawners of flyers.
template <int32_t Number>
TEMPLATE_UNIT(FlyerSpawner) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_ienemy) = obj::o_enemy_fly;
    return frame.ret();
}

UNIT(31) {
    FRAME(31);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_spawn) = 4;
    return frame.ret();
}

UNIT(44) {
    FRAME(44);
    frame.line(1);
    Var(self, v_lid) = 1;
    Var(self, v_myid) = 54;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 4, false, &Code4);
        GameInstanceCode(kRoom, 8, false, &Code8);
        GameInstanceCode(kRoom, 19, false, &FlyerSpawner<19>);
        GameInstanceCode(kRoom, 20, false, &FlyerSpawner<20>);
        GameInstanceCode(kRoom, 31, false, &Code31);
        GameInstanceCode(kRoom, 44, false, &Code44);
    }
};
const Registration g_registration;

}  // namespace
