// objStageSpawn: a spawner tied to an unlock flag. Once the flag is set it
// plays its animation, releasing an enemy every 10 steps after the room's
// first 2 seconds, and is gone at the animation's end.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageSpawn_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    Var(self, v_iObject) = obj::o_enemy_v1;
    Builtin(self, b_alarm, 0) = 10;
    Builtin(self, b_image_speed) = 0;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageSpawn_Alarm_0, self, other);
    frame.line(1);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0) && door_flag(unlockid) > CValue(0)) {
        Builtin(self, b_image_speed) = 1;
        if (Global(gv_time_room).get() > CValue(2))
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 600,
                       Var(self, v_iObject).get());
    }
    frame.line(2);
    Builtin(self, b_alarm, 0) = 10;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageSpawn_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("objStageSpawn", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objStageSpawn", EVENT_ALARM, 0, &Alarm0);
GameEvent g_end("objStageSpawn", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
