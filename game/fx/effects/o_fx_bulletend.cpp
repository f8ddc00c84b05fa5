// o_fx_bulletend: the end of a shot, played once at a random angle.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Turns the sprite to a random angle at creation so that repeated hits look different, then plays
// it until AnimationEnd removes the instance.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_bulletend_Create_0, self, other);
    frame.line(1);
    // irandom includes 359, so each whole degree has the same chance and 0 is not repeated as 360.
    Builtin(self, b_image_angle) = frame.call(fn_irandom, 359);
    frame.line(2);
    Builtin(self, b_image_speed) = 1;
}

GameEvent g_create("o_fx_bulletend", EVENT_CREATE, 0, &Create);

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_bulletend_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_animation_end("o_fx_bulletend", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
