// o_redlightmin: the small red lightning. It plays once, animating even while
// the game is frozen, and the player's raised shield stops it at the body part.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/red_lightning.h"

namespace {

// Setup, per-step work, the played-out test and clean-up are left to the shared RedLightning
// helpers; this code adds a sound, a speed choice and the shield test. The lightning ends either
// when its animation has played out or when the shield stops it, and both ways go through
// instance_destroy, so the Destroy handler cleans up after either.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlightmin_Create_0, self, other);
    frame.line(1);
    RedLightning_Setup(self, 0.5);
    frame.line(10);
    frame.call(fn_scr_sfx, 75);
    frame.line(11);
    // Comes after RedLightning_Setup, so the speed of 1 stands whatever the setup chose.
    if (Global(gv_allNew).get() > CValue(0)) Builtin(self, b_image_speed) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlightmin_Step_0, self, other);
    RedLightning_Step(frame, self, spr::beam_light);
    frame.line(6);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // With the shield down the collision is not even queried, and touching the body part leaves
    // the lightning playing.
    if (Global(gv_player_shield).get() > CValue(0) && frame.call(fn_place_meeting, x, y, obj::o_player_front).truth()) {
        frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_ping);
        frame.call(fn_scr_sfx, 11);
        frame.call(fn_instance_destroy);
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlightmin_Other_7, self, other);
    frame.line(1);
    // The animation-end event alone does not remove it; RedLightning_PlayedOut has to agree.
    if (RedLightning_PlayedOut(self)) frame.call(fn_instance_destroy);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlightmin_Destroy_0, self, other);
    RedLightning_Destroy(frame, self);
}

GameEvent g_create("o_redlightmin", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_redlightmin", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_redlightmin", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_destroy("o_redlightmin", EVENT_DESTROY, 0, &Destroy);

}  // namespace
