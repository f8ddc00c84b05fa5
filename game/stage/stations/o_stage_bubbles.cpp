// o_stage_bubbles: the oxygen station. A touching player's oxygen rises by 10
// a step to the maximum, with the refill and tank-full sounds once each per
// fill; it lets off a few bubbles now and then and can be scanned.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/stations/folder_names.h"
#include "game/stage/stations/station_bubbles.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bubbles_Create_0, self, other);
    frame.line(1);
    Station_Create(frame, self);
    frame.call(fn_scrScanInit);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bubbles_Alarm_0, self, other);
    frame.line(1);
    Station_Bubbles(frame, self);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bubbles_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() > CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.call(fn_scrScanStep);
    Builtin(self, b_image_speed) = 0.2;
    frame.line(4);
    Station_RefillOxygen(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bubbles_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_bubbles", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_bubbles", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("o_stage_bubbles", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_bubbles", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
