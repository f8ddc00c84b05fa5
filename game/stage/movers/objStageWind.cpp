// objStageWind: an animated wind stream; room code may mark it ended, and it
// then shows its ended sprite. The animation follows the freeze flag at its
// 10-step alarm.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageWind_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_alarm, 0) = 10;
    frame.call(fn_scrScanInit);
    Var(self, v_iEnd) = 0;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageWind_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() > CValue(0) ? 0 : 1;
    Builtin(self, b_alarm, 0) = 10;
    frame.line(2);
    if (Var(self, v_iEnd).get() > CValue(0) && Builtin(self, b_sprite_index).get() != CValue(spr::turbine_ended))
        Builtin(self, b_sprite_index) = spr::turbine_ended;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageWind_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.call(fn_scr_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("objStageWind", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objStageWind", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("objStageWind", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
