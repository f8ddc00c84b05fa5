// rm_stage_arena: Drone Arena. The room code lights the arena and clears the
// flag of a running fight; the instance codes give the terminal and lights of
// the fight, the exit, the wave readouts, the spawn lists of the pads, the
// platforms, the waves in which the hazards stand in place, the teleporters,
// the jump pads, the companion, the greeting and the reward loot.
#include <cstdint>
#include <initializer_list>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/pax/folder_names.h"
#include "game/stage/doors/door_flags.h"

namespace {

constexpr char kRoom[] = "rm_stage_arena";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_arena_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    door_flag_set_of(frame, Global(gv_stage_id).get().toInt(), 1, 0);
    return frame.ret();
}

// One spawn list: the object a pad spawns in each wave, 0 for none.
struct SpawnList {
    int32_t wave[10];
};

constexpr int32_t kNone = 0;
constexpr SpawnList kListA = {{obj::o_enemy_drone, obj::o_enemy_drone, obj::o_enemy_v1, obj::obj_550, obj::o_enemy_v2,
                               obj::obj_531, obj::o_enemy_prime, obj::o_enemy_v3, obj::obj_543, obj::o_enemy_hammer}};
constexpr SpawnList kListB = {{kNone, obj::o_enemy_drone, obj::o_enemy_v1, obj::obj_550, obj::o_enemy_v2,
                               obj::o_enemy_turret, obj::obj_543, obj::obj_531, obj::o_enemy_v3, obj::obj_532}};
constexpr SpawnList kListC = {{obj::o_enemy_v1, obj::o_enemy_v2, obj::o_enemy_v3, obj::obj_531, obj::obj_532,
                               obj::obj_550, obj::obj_6, obj::objEnemyFace, obj::obj_165, obj::obj_6}};
constexpr SpawnList kListD = {{kNone, kNone, kNone, obj::o_enemy_spimin, obj::o_enemy_spimin, obj::o_enemy_kamika,
                               obj::o_enemy_spimin, obj::o_enemy_lasball, obj::o_enemy_prime, obj::o_enemy_spider}};
constexpr SpawnList kListE = {{kNone, kNone, obj::o_enemy_spimin, obj::o_enemy_v1, obj::obj_32, obj::obj_26,
                               obj::o_enemy_spimin, obj::obj_49, obj::o_enemy_prime, obj::o_enemy_spimax}};
constexpr SpawnList kListF = {{obj::o_enemy_drone, obj::o_enemy_v1, obj::o_enemy_v2, obj::obj_550, obj::obj_531,
                               obj::obj_532, obj::obj_165, obj::o_enemy_prime, obj::o_enemy_v3, obj::obj_6}};
constexpr SpawnList kListG = {{kNone, kNone, kNone, kNone, obj::o_enemy_spimin, obj::o_enemy_kamika, obj::o_enemy_ram,
                               obj::o_enemy_kamika, obj::o_enemy_lasball, obj::obj_6}};
constexpr SpawnList kListH = {{kNone, kNone, kNone, obj::o_enemy_spimin, kNone, obj::o_enemy_spimin, kNone,
                               obj::o_enemy_spimin, obj::bot_arena_spawner, obj::o_enemy_v3}};

// The spawn pads: phase[wave] for every wave the list fills, in wave order.
template <int32_t Number, const SpawnList& List>
RValue SpawnPad(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    for (int32_t wave = 1; wave <= 10; ++wave) {
        const int32_t object = List.wave[wave - 1];
        if (object == kNone) continue;
        frame.line(wave);
        Var(self, v_phase)[wave] = object;
    }
    return frame.ret();
}

template <const SpawnList& List, int32_t... Numbers>
void RegisterPads() {
    (GameInstanceCode(kRoom, Numbers, false, &SpawnPad<Numbers, List>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterPads<kListA, 5, 6>();
        RegisterPads<kListB, 7, 8>();
        RegisterPads<kListC, 12>();
        RegisterPads<kListD, 13, 14>();
        RegisterPads<kListE, 15, 16>();
        RegisterPads<kListF, 17, 18>();
        RegisterPads<kListG, 20>();
        RegisterPads<kListH, 29, 30>();
        Units::RegisterSetTwo<v_tarx, 300, v_tary, 460, 31, 32>();
    }
};
const Registration g_registration;

}  // namespace
