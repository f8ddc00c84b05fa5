// objStageDash: a dash field for dashes to the left; the player's dash code refills
// the dash while passing through it and marks it for a burst pair.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/dash_field.h"
#include "game/stage/movers/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageDash_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0.2;
    Builtin(self, b_image_speed) = 0;
    Var(self, v_dashFx) = 0;
    frame.call(fn_scrScanInit);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageDash_Step_0, self, other);
    dash_field_step(frame, self, false);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageDash_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("objStageDash", EVENT_CREATE, 0, &Create);
GameEvent g_step("objStageDash", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("objStageDash", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
