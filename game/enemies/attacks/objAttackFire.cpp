// objAttackFire: a one-shot fire riding on the nearest B1GB0T (16 px below)
// and then on the nearest L4RV4 (8 px ahead, 14 below); a player in it takes
// a burn dose of 0.1 every 2 steps from its 10th step.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/timed_emitter.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackFire_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_alarm, 0) = 10;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackFire_Alarm_0, self, other);
    frame.line(1);
    TimedEmitter_FreezeTick(self);
    frame.line(2);
    TimedEmitter_DoseTick(frame, self, 0.1, 1);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackFire_Step_0, self, other);
    frame.line(1);
    TimedEmitter_Ride(frame, self, obj::objBossBigbot, 0, 16);
    frame.line(6);
    TimedEmitter_Ride(frame, self, obj::objBossLarva, 8, 14);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackFire_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("objAttackFire", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objAttackFire", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("objAttackFire", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("objAttackFire", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
