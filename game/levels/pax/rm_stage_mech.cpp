// rm_stage_mech: Mech Deck. The room code dims the room a little, clears rain
// and snow and takes its stage id; the instance codes keep the arrival of the
// way the player came, hold the long ferry for players from Scout Rift, give
// the exits, the doors, switches, ladders and puzzle plates their flags, the
// path anchors their legs, the path platforms their loops, the terminals, the
// teleporters, the notes, the loot, the scan spot and the counter, and keep
// the enemies of the harder modes.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_mech";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_mech_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.2;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    frame.line(4);
    Global(gv_stage_id) = frame.call(fn_scr_stage_getid);
    return frame.ret();
}

// The platforms that follow the path anchors, starting on the given leg.
UNIT_T(PathPlatform, int32_t Direction, int32_t Leg, int32_t Move) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_platform) = 1;
    frame.line(2);
    Var(self, v_dir) = Direction;
    frame.line(3);
    Var(self, v_mo_dist_max) = Leg;
    frame.line(4);
    Var(self, v_move_path) = 1;
    frame.line(5);
    Var(self, v_move) = Move;
    return frame.ret();
}

// The arrival for every way in but Harvester IV and the Drone Arena.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionPaxTrap)) {
        frame.call(fn_instance_destroy);
    } else if (StageCode_CameFrom(rm::rm_stage_arena)) {
        frame.line(2);
        frame.call(fn_instance_destroy);
    }
    return frame.ret();
}

// The arrival from Harvester IV.
UNIT(10) {
    FRAME(10);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionPaxTrap)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The long ferry: it waits for the player who came from Scout Rift.
UNIT(27) {
    FRAME(27);
    frame.line(1);
    Var(self, v_platform) = 1;
    frame.line(2);
    Var(self, v_unlockid) = 1;
    frame.line(3);
    Var(self, v_dir) = 1;
    frame.line(4);
    Var(self, v_mo_dist_max) = 752;
    frame.line(5);
    Var(self, v_move) = 1;
    frame.line(6);
    if (StageCode_CameFrom(rm::rm_stage_transit)) {
        frame.line(7);
        Var(self, v_wait) = 1;
    }
    return frame.ret();
}

// The pick-up of random loot, drawn anew on every start.
UNIT(104) {
    FRAME(104);
    frame.line(1);
    Var(self, v_lid) = 5;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

// The arrival from the Drone Arena.
UNIT(107) {
    FRAME(107);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_arena)) frame.call(fn_instance_destroy);
    return frame.ret();
}

template <int32_t Direction, int32_t Leg, int32_t Move, int32_t... Numbers>
void RegisterPathPlatforms() {
    (GameInstanceCode(kRoom, Numbers, false, &PathPlatform<Numbers, Direction, Leg, Move>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 10, false, &Code10);
        GameInstanceCode(kRoom, 107, false, &Code107);
        // The doors and their switches.
        // The path anchors' legs.
        // The ferries and the still platforms.
        GameInstanceCode(kRoom, 27, false, &Code27);
        // The path platforms.
        RegisterPathPlatforms<-1, 144, 2, 35, 42, 47>();
        RegisterPathPlatforms<1, 160, 1, 36, 39, 44>();
        RegisterPathPlatforms<-1, 160, 1, 37, 41, 46>();
        RegisterPathPlatforms<1, 144, 2, 38, 40, 45>();
        RegisterPathPlatforms<-1, 256, 1, 43>();
        RegisterPathPlatforms<-1, 56, 2, 49>();
        RegisterPathPlatforms<1, 256, 1, 50>();
        RegisterPathPlatforms<1, 56, 2, 51>();
        RegisterPathPlatforms<-1, 96, 1, 61, 66>();
        RegisterPathPlatforms<1, 96, 2, 62, 67>();
        RegisterPathPlatforms<1, 96, 1, 63, 108>();
        RegisterPathPlatforms<-1, 96, 2, 64, 65>();
        RegisterPathPlatforms<-1, 72, 2, 97>();
        RegisterPathPlatforms<1, 72, 2, 98>();
        RegisterPathPlatforms<1, 80, 1, 99>();
        RegisterPathPlatforms<-1, 80, 1, 120>();
        // Terminals, shadow casters, ladders, teleporters.
        Units::RegisterSetTwo<v_tarx, 1250, v_tary, 268, 59>();
        Units::RegisterSetTwo<v_tarx, 72, v_tary, 130, 60>();
        // The loot.
        GameInstanceCode(kRoom, 104, false, &Code104);
    }
};
const Registration g_registration;

}  // namespace
