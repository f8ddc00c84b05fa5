// objBulletWhipFx: a still after-image of the whip where it turned back; it
// fades by 0.02 a step from its second step and is gone 52 steps after its
// creation.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBulletWhipFx_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    frame.line(2);
    frame.call(fn_scr_sfx, 188);
    frame.line(3);
    Builtin(self, b_alarm, 0) = 2;
}

void Alarm(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBulletWhipFx_Alarm_0, self, other);
    frame.line(1);
    if (Builtin(self, b_image_alpha).get() <= CValue(0)) {
        frame.call(fn_instance_destroy);
    } else {
        Builtin(self, b_image_alpha) -= 0.02;
    }
    frame.line(5);
    Builtin(self, b_alarm, 0) = 1;
}

GameEvent g_create("objBulletWhipFx", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objBulletWhipFx", EVENT_ALARM, 0, &Alarm);

}  // namespace
