// rm_stage_ionJump: the Thermal Gate between the Clone Labs and the Reactor
// Zone. The room code darkens the room and stops the rain; the instance codes
// give the two exits their rooms, keep the arrivals by the room the player comes
// from, set the waypoint enemy, the fake snake's parts, the links, the scannable
// lever, the pick-ups, and turn the loot spot into an item once Exo Prison's
// unlock 3 is set.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionJump";
using Units = RoomUnits<kRoom>;
// The stage number of Exo Prison.
constexpr int32_t kExoPrison = 123;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionJump_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionSnake)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The waypoint lies 192 px right of where the enemy is placed.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(192);
    return frame.ret();
}

UNIT(2) {
    FRAME(2);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionSnake)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionStart;
    return frame.ret();
}

UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionSnake;
    return frame.ret();
}

// Once Exo Prison's unlock 3 is set, the loot spot gives way to an item, which
// comes only while this stage's loot 12 has not been taken.
UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_lid) = 12;
    frame.line(2);
    const CValue unlock = Global(gv_stage_unlock).get();
    const CValue prison = unlock[kExoPrison];
    if (!(prison[3] > CValue(0))) return frame.ret();
    frame.line(3);
    const CValue drop = Global(gv_stage_drop).get();
    const CValue stage = drop[Global(gv_stage_id).get().toInt()];
    const CValue taken = stage[Var(self, v_lid).get().toInt()];
    if (taken == CValue(0)) {
        frame.line(4);
        const CValue item = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 200,
                                       obj::o_item);
        frame.line(5);
        if (frame.call(fn_instance_exists, item) > CValue(0)) {
            frame.line(6);
            Var(item, v_lid) = 12;
            Var(item, v_myid) = 74;
            Var(item, v_myStrength) = 4;
        }
    }
    frame.line(7);
    frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(13) {
    FRAME(13);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_scanOb) = obj::o_stage_hebel;
    Var(self, v_corrY) = 8;
    return frame.ret();
}

UNIT(15) {
    FRAME(15);
    frame.line(1);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 3, 4, 1);
    frame.line(2);
    Var(self, v_lid) = 1;
    Var(self, v_iBlocked) = 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {1, &Code1}, {2, &Code2}, {5, &Code5}, {6, &Code6}, {7, &Code7},
                              {13, &Code13}, {15, &Code15}});
    }
};
const Registration g_registration;

}  // namespace
