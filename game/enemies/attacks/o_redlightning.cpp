// o_redlightning: a red lightning flash lit at its front. It plays its
// animation once (slower on hard modes), holding it while the game is frozen.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/red_lightning.h"

namespace {

// Create lets the shared setup prepare the flash, then adjusts speed and width and records the
// final speed in imx. Step runs the shared step before the freeze helper, and the instance goes
// once an animation end counts as played out, with clean-up left to the Destroy handler.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlightning_Create_0, self, other);
    frame.line(1);
    RedLightning_Setup(self, 1);
    // The two globals are summed, so either one alone slows the flash: 0 + 1 is enough.
    if (Global(gv_hardmode).get() + Global(gv_hardcore).get() > CValue(0)) Builtin(self, b_image_speed) = 0.6;
    Builtin(self, b_image_xscale) = Var(self, v_xsc).get();
    frame.line(10);
    frame.call(fn_scr_sfx, 75);
    // Stored last so that imx holds the speed really chosen, 0.6 on the hard modes.
    Var(self, v_imx) = Builtin(self, b_image_speed).get();
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlightning_Step_0, self, other);
    RedLightning_Step(frame, self, spr::round_shot_light);
    // No callback is passed, as this flash has no running sound to ask for.
    RedLightning_Freeze(frame, self, nullptr);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlightning_Other_7, self, other);
    frame.line(1);
    if (RedLightning_PlayedOut(self)) frame.call(fn_instance_destroy);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlightning_Destroy_0, self, other);
    RedLightning_Destroy(frame, self);
}

GameEvent g_create("o_redlightning", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_redlightning", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_redlightning", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_destroy("o_redlightning", EVENT_DESTROY, 0, &Destroy);

}  // namespace
