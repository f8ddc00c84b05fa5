// o_laserbarrier_m48: a cycling laser barrier of the 48 family; its trap makes a 48 barrier.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/cycling_laser_barrier.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Feeds one constant row of settings to the shared cycling barrier code, which does all the work
// for the three events. The values are matched by position, so their order must follow the
// declaration of CyclingLaserMember. The third and fourth sprites are the same pair that
// o_laserbarrier_o48 swaps at its animation end.
const CyclingLaserMember kMember{"o_laserbarrier_m48", 0.1, false, {spr::spr_435, spr::laser_barrier_beam, spr::spr_446, spr::spr_441}, 0.15, true, false, false, obj::o_laserbarrier48};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_m48_Create_0, self, other);
    cycling_laser_create(frame, self, kMember);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_m48_Step_0, self, other);
    cycling_laser_step(frame, self, kMember);
}

// Draw gets no kMember, so a change to the row reaches the drawing only through what Create and
// Step do with it.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_m48_Draw_0, self, other);
    cycling_laser_draw(frame, self);
}

GameEvent g_create("o_laserbarrier_m48", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_laserbarrier_m48", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_laserbarrier_m48", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
