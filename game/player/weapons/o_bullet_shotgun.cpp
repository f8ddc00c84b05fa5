// o_bullet_shotgun: one shot of a shotgun fan; it never outlives one run of its
// animation.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/debug_log.h"
#include "game/core/game_code.h"

namespace {

// Runs one pellet on the shared routines: creation sets it up and plays its sound, the Step event
// flies it and Destroy ends its light. The animation's end only raises a flag on the instance, so
// the removal is left to code that reads the flag. Functions and variables are bound by the names
// given here, so the strings must match the script names.
GameFunction fn_scr_bullet_init("scr_bullet_init");
GameFunction fn_scr_bullet_step("scr_bullet_step");
GameFunction fn_scr_sfx("scr_sfx");
GameFunction fn_scr_light_destroy("scr_light_destroy");
GameVariable v_mylight("mylight");
GameVariable v_iDestroy("iDestroy");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_bullet_shotgun_Create_0", self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_init);
    frame.line(2);
    frame.call(fn_scr_sfx, 151);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_bullet_shotgun_Destroy_0", self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_bullet_shotgun_Step_0", self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_step);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_bullet_shotgun_Other_7", self, other);
    frame.line(1);
    // Marks the pellet for removal instead of destroying it inside this event.
    Var(self, v_iDestroy) = 1;
}

GameEvent g_create("o_bullet_shotgun", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_bullet_shotgun", EVENT_DESTROY, 0, &Destroy);
GameEvent g_step("o_bullet_shotgun", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animationend("o_bullet_shotgun", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
