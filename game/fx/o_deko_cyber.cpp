// o_deko_cyber: a cyber ornament starting on a random frame; its animation holds during a stop.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kRunning = 1;

// Steps between two looks at the stop flag.
CValue Period(ScriptFrame& frame, ZMObjectBase* self) {
    return frame.call(fn_round, Builtin(self, b_room_speed).get() / CValue(2));
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_cyber_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_index) = frame.call(fn_irandom, 27);
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_alarm, 0) = Period(frame, self);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_cyber_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? CValue(0) : CValue(kRunning);
    Builtin(self, b_alarm, 0) = Period(frame, self);
}

GameEvent g_create("o_deko_cyber", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_deko_cyber", EVENT_ALARM, 0, &Alarm0);

}  // namespace
