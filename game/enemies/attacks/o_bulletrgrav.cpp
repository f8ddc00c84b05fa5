// o_bulletrgrav: the gravity shot. It arcs down under the stage's gravity,
// points along its flight with an orange light, and ends at its first touch
// of the player (1 damage), a block, the shield or a door, or at rest.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/enemy_shot.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletrgrav_Create_0, self, other);
    frame.line(1);
    EnemyShot_InitFlight(self, 0);
    frame.line(7);
    frame.call(fn_scr_sfx, 119);
    frame.line(8);
    EnemyShot_CreateLight(frame, self, 4235519, 4);
    frame.line(9);
    Builtin(self, b_gravity) = Global(gv_grav).get();
    frame.call(fn_scr_stop_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletrgrav_Step_0, self, other);
    frame.line(1);
    if (!EnemyShot_BeginStep(frame, self)) return;
    frame.line(4);
    const EnemyShotContact contact = EnemyShot_Touch(frame, self);
    if (contact.hit) {
        frame.line(6);
        if (Var(self, v_penetration).get() > CValue(0)) Var(self, v_penetration) -= 1;
        EnemyShot_Impact(frame, self, obj::shot_impact);
        if (contact.player) frame.call(fn_scr_hpup, -1);
        Var(self, v_iDestroy) = 1;
    }
    frame.line(11);
    EnemyShot_FlyOn(frame, self);
    frame.line(14);
    if (EnemyShot_Ending(self)) EnemyShot_Destroy(frame, self);
}

GameEvent g_create("o_bulletrgrav", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bulletrgrav", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
