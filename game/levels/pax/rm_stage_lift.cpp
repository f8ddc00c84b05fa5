// rm_stage_lift: the Gene Pools. The room code clears rain and snow; the
// instance codes set the runs of the nine moving platforms and the platform
// flags, the links of terminals, loot, switches, doors and barriers (flag 9
// switches one set on and the other off, without camera pans), the three
// teleporters' targets, the moving jump pads, the loot rolls, the crumbling
// blocks' random hold and the three exits, and keep one arrival by the room
// the player came from.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_lift";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_lift_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_snow) = 0;
    return frame.ret();
}

// The moving platforms: whether they wait for the player (1) and their start
// direction (0: left as the block sets it), their run, held in place, the
// axis (1 across, 2 up and down), a platform, and the flag that starts them (0: none).
UNIT_T(MovingPlatform, int32_t Wait, int32_t Dir, int32_t Distance, int32_t Move, int32_t Unlock) {
    FRAME(Number);
    frame.line(1);
    if constexpr (Wait != 0) Var(self, v_wait) = Wait;
    if constexpr (Dir != 0) Var(self, v_dir) = Dir;
    Var(self, v_mo_dist_max) = Distance;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = Move;
    Var(self, v_platform) = 1;
    if constexpr (Unlock != 0) Var(self, v_unlockid) = Unlock;
    return frame.ret();
}

// The instances flag 9 switches without moving the camera: by unlockid or by lockid.
UNIT_T(QuietLink, const GameVariable& Link) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_noCam) = 1;
    frame.line(2);
    Var(self, Link) = 9;
    return frame.ret();
}

// The crumbling blocks: each draws how it holds (stays, falls near the player, gives way underfoot).
template <int32_t Number>
RValue RandomHold(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_bottom) = frame.call(fn_irandom_range, 1, 3);
    return frame.ret();
}

template <int32_t Number, int32_t Wait, int32_t Dir, int32_t Distance, int32_t Move, int32_t Unlock>
void RegisterMovingPlatform() {
    GameInstanceCode(kRoom, Number, false, &MovingPlatform<Number, Wait, Dir, Distance, Move, Unlock>);
}

template <const GameVariable& Link, int32_t... Numbers>
void RegisterQuietLinks() {
    (GameInstanceCode(kRoom, Numbers, false, &QuietLink<Numbers, Link>), ...);
}

template <int32_t... Numbers>
void RegisterRandomHolds() {
    (GameInstanceCode(kRoom, Numbers, false, &RandomHold<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        // Arrivals and exits.
        // The moving platforms: wait, direction, run, axis, starting flag.
        RegisterMovingPlatform<0, 1, 0, 372, 2, 4>();
        RegisterMovingPlatform<1, 0, -1, 128, 2, 0>();
        RegisterMovingPlatform<4, 1, 1, 104, 1, 6>();
        RegisterMovingPlatform<6, 0, 0, 112, 2, 0>();
        RegisterMovingPlatform<9, 0, 1, 196, 1, 0>();
        RegisterMovingPlatform<14, 0, -1, 96, 2, 0>();
        RegisterMovingPlatform<20, 1, 1, 128, 1, 0>();
        RegisterMovingPlatform<23, 1, -1, 96, 2, 8>();
        RegisterMovingPlatform<31, 0, 1, 256, 1, 0>();
        // Loot slots, terminals, items.
        GameInstanceCode(kRoom, 69, false, &Units::RandomLoot<69, 3>);
        GameInstanceCode(kRoom, 70, false, &Units::RandomLoot<70, 4>);
        GameInstanceCode(kRoom, 71, false, &Units::RandomLoot<71, 6>);
        // Unlock links.
        RegisterQuietLinks<v_unlockid, 32, 35, 38, 89>();
        RegisterQuietLinks<v_lockid, 33, 34, 37>();
        // The plate puzzle of flag 2.
        // Teleporters and moving jump pads.
        Units::RegisterSetTwo<v_tarx, 928, v_tary, 928, 47>();
        Units::RegisterSetTwo<v_tarx, 454, v_tary, 800, 48>();
        Units::RegisterSetTwo<v_tarx, 928, v_tary, 928, 49>();
        // Blocks.
        RegisterRandomHolds<73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84>();
    }
};
const Registration g_registration;

}  // namespace
