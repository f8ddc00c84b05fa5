// objAttackSpitfire: a one-shot flame with a sound; a player standing in it
// takes a burn dose of 1 every 2 steps, frozen or not.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/timed_emitter.h"

namespace {

// Starts a sound, an animation and a 2-step alarm, then leaves the burn to the shared emitter
// helpers, called from the alarm. No counter limits its life: the end of the animation removes it,
// so sprite length and image_speed decide how long it burns.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackSpitfire_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_sfx, 102);
    Builtin(self, b_alarm, 0) = 2;
    Builtin(self, b_image_speed) = 1;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackSpitfire_Alarm_0, self, other);
    frame.line(1);
    // A GameMaker alarm runs once per setting, and this handler does not set it again itself, so
    // repeated doses rely on these helper calls.
    TimedEmitter_FreezeTick(self);
    frame.line(2);
    TimedEmitter_DoseTick(frame, self, 1, 1);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackSpitfire_Other_7, self, other);
    frame.line(1);
    // Without this the sprite would loop and the flame would stay.
    frame.call(fn_instance_destroy);
}

GameEvent g_create("objAttackSpitfire", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objAttackSpitfire", EVENT_ALARM, 0, &Alarm0);
GameEvent g_end("objAttackSpitfire", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
