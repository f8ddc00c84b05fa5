// o_deko_production: a production machine that restarts its animation on the
// stage pulse, shows the sprite of its type and is drawn only while in view
// (tested every 3 to 5 steps).
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Splits the work over events that share instance variables: the alarm stores the view test in
// v_oovi, Step picks speed, frame and sprite, and Draw just reads v_oovi. As v_oovi starts at 0,
// the machine is drawn until an alarm says otherwise. Other code chooses the look through v_type,
// which must stay within 0 to 2, the filled slots of v_myspri.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_production_Create_0, self, other);
    frame.line(1);
    Var(self, v_type) = 0;
    Var(self, v_oovi) = 0;
    Var(self, v_myspri)[0] = spr::spr_387;
    Var(self, v_myspri)[1] = spr::spr_389;
    Var(self, v_myspri)[2] = spr::spr_386;
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, 3, 5);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_production_Alarm_0, self, other);
    frame.line(1);
    Var(self, v_oovi) = frame.call(fn_scr_outofview);
    // A fresh random delay of 3, 4 or 5 steps spreads the view tests of many machines over
    // different steps.
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, 3, 5);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_production_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        // A change of v_type made during a stop shows up only afterwards, and a pulse that ends
        // within the stop is missed.
        return;
    }
    frame.line(2);
    if (Global(gv_stage_anim).get() > CValue(0)) Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 1;
    frame.line(3);
    const CValue sprite = Var(self, v_myspri)[Var(self, v_type).get().toInt()].get();
    if (Builtin(self, b_sprite_index).get() != sprite) Builtin(self, b_sprite_index) = sprite;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_production_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_oovi).get() == CValue(0)) frame.call(fn_draw_self);
}

GameEvent g_create("o_deko_production", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_deko_production", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("o_deko_production", EVENT_STEP, 0, &Step);
GameEvent g_draw("o_deko_production", EVENT_DRAW, 0, &Draw);

}  // namespace
