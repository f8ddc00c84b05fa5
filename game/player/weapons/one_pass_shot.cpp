// The events the player's one-pass shots share: set-up and sound, the light
// going with the shot, the flight step, and the end after one animation pass.
#include "game/player/weapons/one_pass_shot.h"

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

void OnePassShot_Create(ZMObjectBase* self, ZMObjectBase* other, const char* frameName, int sound) {
    ScriptFrame frame(frameName, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_init);
    frame.line(2);
    frame.call(fn_scr_sfx, sound);
}

void OnePassShot_Destroy(ZMObjectBase* self, ZMObjectBase* other, const char* frameName) {
    ScriptFrame frame(frameName, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

void OnePassShot_Step(ZMObjectBase* self, ZMObjectBase* other, const char* frameName) {
    ScriptFrame frame(frameName, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_step);
}

void OnePassShot_AnimationEnd(ZMObjectBase* self, ZMObjectBase* other, const char* frameName) {
    ScriptFrame frame(frameName, self, other);
    frame.line(1);
    Var(self, v_iDestroy) = 1;
}
