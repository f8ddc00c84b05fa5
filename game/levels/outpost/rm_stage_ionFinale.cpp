// rm_stage_ionFinale: the Temple of Ai, the arena of the Enigma between the
// Orbit Lift and Harvester I. The room code darkens the temple and stops the
// rain; the instance codes keep one arrival by the room the player comes from,
// give the two exits their rooms, link the doors and lights the fight's end
// opens, set the one-way platforms, the enemy counter and the enemy gates' lists
// of the fight's five phases.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/outpost/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionFinale";
constexpr int32_t kPhases = 5;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionFinale_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// The object a gate brings in in each phase of the fight, 0 for none.
struct PhaseList {
    int32_t phase[kPhases];
};

constexpr int32_t kNone = 0;
constexpr PhaseList kListA = {{obj::obj_26, obj::obj_51, obj::obj_532, obj::obj_550, obj::obj_74}};
constexpr PhaseList kListB = {{obj::o_enemy_drone, obj::o_enemy_v1, obj::obj_550, obj::obj_74, obj::wildfire_enemy}};
constexpr PhaseList kListC = {{obj::o_enemy_drone, obj::o_enemy_v1, obj::obj_32, obj::o_enemy_v2, obj::o_enemy_v3}};
constexpr PhaseList kListD = {
    {obj::o_enemy_fly, obj::o_enemy_ram, obj::o_enemy_bird, obj::obj_539, obj::o_enemy_spimax}};
constexpr PhaseList kListE = {{kNone, kNone, obj::o_enemy_kamika, obj::obj_531, obj::obj_532}};
constexpr PhaseList kListF = {
    {kNone, obj::o_enemy_kamika, obj::o_enemy_psiorb, obj::o_enemy_kamika, obj::o_enemy_kamika}};
constexpr PhaseList kListG = {{kNone, kNone, kNone, kNone, obj::o_enemy_spimax}};

// Codes 15-27: the enemy gates, phase[p] for every phase the list fills, in phase order.
template <int32_t Number, const PhaseList& List>
TEMPLATE_UNIT(Gate) {
    FRAME(Number);
    for (int32_t p = 1; p <= kPhases; ++p) {
        const int32_t object = List.phase[p - 1];
        if (object == kNone) continue;
        frame.line(p);
        Var(self, v_phase)[p] = object;
    }
    return frame.ret();
}

template <const PhaseList& List, int32_t... Numbers>
void RegisterGates() {
    (GameInstanceCode(kRoom, Numbers, false, &Gate<Numbers, List>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterGates<kListA, 15, 17>();
        RegisterGates<kListB, 16, 24>();
        RegisterGates<kListC, 18, 19>();
        RegisterGates<kListD, 20, 21>();
        RegisterGates<kListE, 22, 23>();
        RegisterGates<kListF, 25, 26>();
        RegisterGates<kListG, 27>();
    }
};
const Registration g_registration;

}  // namespace
