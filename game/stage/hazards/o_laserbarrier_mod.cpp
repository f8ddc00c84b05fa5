// o_laserbarrier_mod: a cycling laser barrier: warm-up, beam, shut-down and off in turn; its trap closes the passage for good behind the player.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/cycling_laser_barrier.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Runs the same shared cycling code as o_laserbarrier_m48 with another row of settings. Both rows
// have the same 0.1 and 0.15, but the first, second and last of the four switches are flipped, and
// the sprites and the final object differ. That object, o_laserbarrier, tests both an unlock and a
// lock flag, while o_laserbarrier48 tests an unlock flag only.
const CyclingLaserMember kMember{"o_laserbarrier_mod", 0.1, true, {spr::laser_barrier_warm_up, spr::laser_barrier_on, spr::laser_barrier_switching_off, spr::laser_barrier_off}, 0.15, false, false, true, obj::o_laserbarrier};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_mod_Create_0, self, other);
    cycling_laser_create(frame, self, kMember);
}

// The row goes in again at each step, so Create and Step must be given the same one.
void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_mod_Step_0, self, other);
    cycling_laser_step(frame, self, kMember);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_mod_Draw_0, self, other);
    cycling_laser_draw(frame, self);
}

GameEvent g_create("o_laserbarrier_mod", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_laserbarrier_mod", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_laserbarrier_mod", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
