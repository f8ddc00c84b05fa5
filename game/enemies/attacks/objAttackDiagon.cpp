// objAttackDiagon: a one-shot attack animation with a sound; every 8 steps
// it holds or resumes its animation with the game's freeze.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// Alarm 0 rearms itself and sets the animation speed from global stop each time, 1 when it is zero
// and 0 otherwise. The animation's end destroys the instance, so a hold also prolongs its life.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackDiagon_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_sfx, 136);
    Builtin(self, b_image_speed) = 1;
    // The first check comes after one step, so an attack created during a freeze is held almost at
    // once.
    Builtin(self, b_alarm, 0) = 1;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackDiagon_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 1 : 0;
    frame.line(2);
    // An alarm fires once, so it is rearmed in both cases; otherwise a held animation would not
    // resume.
    Builtin(self, b_alarm, 0) = 8;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackDiagon_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("objAttackDiagon", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objAttackDiagon", EVENT_ALARM, 0, &Alarm0);
GameEvent g_end("objAttackDiagon", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
