// objAttackBolt: a one-shot bolt that fades in over its first 10 steps and
// holds its animation while the game is frozen.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/timed_emitter.h"

namespace {

// The bolt starts invisible, gains 0.1 alpha per step and is destroyed when its animation ends.
// Step has no early return for a freeze, so the fade goes on while the animation is held.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackBolt_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debug_message, "BOLTER CREATED");
    Builtin(self, b_image_alpha) = 0;
    Builtin(self, b_image_speed) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackBolt_Step_0, self, other);
    frame.line(1);
    if (Builtin(self, b_image_alpha).get() < CValue(1)) Builtin(self, b_image_alpha) += 0.1;
    frame.line(2);
    // Called on each step, so a freeze or its end is picked up without waiting for an alarm.
    TimedEmitter_FreezeTick(self);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackBolt_Other_7, self, other);
    frame.line(1);
    // Removal hangs on the animation, so a bolt held by a freeze lives longer by the time it was
    // held.
    frame.call(fn_instance_destroy);
}

GameEvent g_create("objAttackBolt", EVENT_CREATE, 0, &Create);
GameEvent g_step("objAttackBolt", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("objAttackBolt", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
