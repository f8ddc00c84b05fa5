// objFxBullet: the flash of an enemy attack being launched, played
// once; its animation holds while the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Plays the flash from its first frame and removes it at the animation's end. Alarm0 keeps
// checking the global stop flag and sets the playback speed to 0 or 1, so a stopped flash holds
// its frame and does not reach AnimationEnd.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objFxBullet_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_index) = 0;
    frame.line(2);
    Builtin(self, b_image_speed) = 1;
    frame.line(3);
    // The first check comes four steps after creation; until then the flash plays even if the game
    // is stopped.
    Builtin(self, b_alarm, 0) = 4;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objFxBullet_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() > CValue(0) ? 0 : 1;
    frame.line(2);
    // An alarm runs once per setting, so it is set again here, now for every step.
    Builtin(self, b_alarm, 0) = 1;
}

GameEvent g_create("objFxBullet", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objFxBullet", EVENT_ALARM, 0, &Alarm0);

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objFxBullet_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_animation_end("objFxBullet", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
