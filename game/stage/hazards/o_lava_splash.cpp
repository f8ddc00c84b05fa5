// o_lava_splash: a looping splash on a lava surface, mirrored at random; a stop
// halts or restarts its animation at its 30-step alarm.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_irandom("irandom");
GameFunction fn_choose("choose");
GameVariable v_stop("stop");
const BuiltinName b_image_index("image_index");
const BuiltinName b_image_number("image_number");
const BuiltinName b_image_speed("image_speed");
const BuiltinName b_image_xscale("image_xscale");
const BuiltinName b_alarm("alarm");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_lava_splash_Create_0", self, other);
    frame.line(1);
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_alarm, 0) = 30;
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_lava_splash_Alarm_0", self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(v_stop).get() != CValue(0) ? 0 : 1;
    Builtin(self, b_alarm, 0) = 30;
}

GameEvent g_create("o_lava_splash", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_lava_splash", EVENT_ALARM, 0, &Alarm0);

}  // namespace
