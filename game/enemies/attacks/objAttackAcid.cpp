// objAttackAcid: a one-shot acid splash with a sound riding on the nearest
// L4RV4 (8 px ahead by its facing, 32 below); a player in it takes a poison
// dose of 0.1 every 2 steps from its 4th step.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/timed_emitter.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackAcid_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_sfx, 149);
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_alarm, 0) = 4;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackAcid_Alarm_0, self, other);
    frame.line(1);
    TimedEmitter_FreezeTick(self);
    frame.line(2);
    TimedEmitter_DoseTick(frame, self, 0.1, 0);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackAcid_Step_0, self, other);
    frame.line(1);
    TimedEmitter_Ride(frame, self, obj::objBossLarva, 8, 32);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackAcid_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("objAttackAcid", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objAttackAcid", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("objAttackAcid", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("objAttackAcid", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
