// o_redlightningBolt: the red lightning bolt with its running sound. It plays
// once (slower on hard mode or past stage 20), asks for its sound every
// running step, holds while the game is frozen and stops the sound at its end.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/red_lightning.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlightningBolt_Create_0, self, other);
    frame.line(1);
    RedLightning_Setup(self, 0.5);
    if (Global(gv_hardmode).get() > CValue(0) || Global(gv_stage_id).get() > CValue(20))
        Builtin(self, b_image_speed) = 0.3;
    Builtin(self, b_image_xscale) = Var(self, v_xsc).get();
    frame.line(10);
    Var(self, v_imx) = Builtin(self, b_image_speed).get();
}

void Humming(ScriptFrame& frame) { frame.call(fn_scr_sfx, 74); }

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlightningBolt_Step_0, self, other);
    RedLightning_Step(frame, self, spr::round_shot_light);
    RedLightning_Freeze(frame, self, &Humming);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlightningBolt_Other_7, self, other);
    frame.line(1);
    if (!RedLightning_PlayedOut(self)) return;
    frame.line(5);
    if (frame.call(fn_audio_is_playing, snd::red_lightning).truth()) frame.call(fn_audio_stop_sound, snd::red_lightning);
    frame.call(fn_instance_destroy);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_redlightningBolt_Destroy_0, self, other);
    RedLightning_Destroy(frame, self);
}

GameEvent g_create("o_redlightningBolt", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_redlightningBolt", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_redlightningBolt", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_destroy("o_redlightningBolt", EVENT_DESTROY, 0, &Destroy);

}  // namespace
