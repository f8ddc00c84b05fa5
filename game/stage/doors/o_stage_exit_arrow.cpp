// o_stage_exit_arrow: an animated arrow pointing at an exit; every 10 frames it stops
// animating while the game is frozen (global.stop 1) and runs again after.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_arrow_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.2;
    Builtin(self, b_alarm, 0) = 10;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_arrow_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(1) ? 0 : 0.2;
    frame.line(2);
    Builtin(self, b_alarm, 0) = 10;
}

GameEvent g_create("o_stage_exit_arrow", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_exit_arrow", EVENT_ALARM, 0, &Alarm0);

}  // namespace
