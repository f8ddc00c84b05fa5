// o_lava_splash: a looping splash on a lava surface, mirrored at random; a stop
// halts or restarts its animation at its 30-step alarm.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_lava_splash_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_alarm, 0) = 30;
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_lava_splash_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 1;
    Builtin(self, b_alarm, 0) = 30;
}

GameEvent g_create("o_lava_splash", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_lava_splash", EVENT_ALARM, 0, &Alarm0);

}  // namespace
