// o_bulletend_blu: the end of a blue shot: one of five sprites, faint
// and mirrored at random, played once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Picks a random look once, at creation, and then lets the animation decide the lifetime. Create
// sets sprite, alpha, mirroring and speed; the animation-end event destroys the instance, so no
// timer or step code is needed.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletend_blu_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_sprite_index) = frame.call(fn_choose, spr::spr_bulletend_blu1, spr::spr_bulletend_blu2,
                                               spr::spr_bulletend_blu3, spr::spr_bulletend_blu4,
                                               spr::spr_bulletend_blu5);
    frame.line(2);
    Builtin(self, b_image_alpha) = frame.call(fn_random_range, 0.5, 0.9);
    frame.line(3);
    // The two flips are drawn separately, giving four orientations; with five sprites that makes
    // 20 different looks before alpha is counted.
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
    frame.line(4);
    Builtin(self, b_image_yscale) = frame.call(fn_choose, -1, 1);
    frame.line(5);
    // The speed must stay above zero, because a still animation would not reach the end event that
    // removes the instance.
    Builtin(self, b_image_speed) = 1;
}

GameEvent g_create("o_bulletend_blu", EVENT_CREATE, 0, &Create);

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletend_blu_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_animation_end("o_bulletend_blu", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
