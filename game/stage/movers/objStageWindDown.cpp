// objStageWindDown: a stream of wind blowing downwards (its sprite drawn
// upside down); the animation follows the freeze flag at its 10-step alarm.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Flips its sprite vertically at creation, then lets a self-renewing alarm match the animation
// speed to gv_stop while the draw event only draws. Because the flag is sampled at the alarm and
// not every frame, the animation can run on, or stay still, for up to 10 steps after the flag
// changes.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageWindDown_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_image_yscale) = -1;
    Builtin(self, b_alarm, 0) = 10;
    frame.call(fn_scrScanInit);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageWindDown_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() > CValue(0) ? 0 : 1;
    // An alarm fires once per setting, so without this line the freeze flag would be read a single
    // time.
    Builtin(self, b_alarm, 0) = 10;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageWindDown_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("objStageWindDown", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objStageWindDown", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("objStageWindDown", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
