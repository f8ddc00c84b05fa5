// objStageTurbineFly: an air turbine whose rotor turns (backwards when placed
// upside down); the animation follows the freeze flag at its 10-step alarm.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Takes the rotor's speed from image_yscale, so a scale of 1 plays at 1 and -1 plays at -1. Create
// prepares the scan state that Draw then steps, and starts the alarm that keeps the speed up to
// date.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTurbineFly_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = CValue(1) * Builtin(self, b_image_yscale).get();
    Builtin(self, b_alarm, 0) = 10;
    frame.call(fn_scrScanInit);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTurbineFly_Alarm_0, self, other);
    frame.line(1);
    // The speed is worked out afresh rather than restored, so the direction survives a freeze.
    Builtin(self, b_image_speed) =
        Global(gv_stop).get() > CValue(0) ? CValue(0) : CValue(1) * Builtin(self, b_image_yscale).get();
    // Set again even while frozen; otherwise the rotor would never restart.
    Builtin(self, b_alarm, 0) = 10;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTurbineFly_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("objStageTurbineFly", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objStageTurbineFly", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("objStageTurbineFly", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
