// obj_light_mouse: a light that follows the mouse pointer smoothly and
// brightens while the left button is held.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Moves the light in Draw and sets its strength in Step, both on top of what the parent's events
// do. The fields mx and my hold the position with its fraction while the built-in x and y hold it
// rounded to whole pixels, so Create must copy the starting place into them before the first Draw.
// The alpha likewise lives in alphInc between steps and is handed to the light system at the end
// of Step.
void PreCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_light_mouse_PreCreate_0, self, other);
    frame.line(1);
    frame.call(fn_event_inherited);
    frame.line(2);
    Var(self, v_light_animation) = true;
    Var(self, v_light_initial_radius) = 96;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_light_mouse_Create_0, self, other);
    frame.line(1);
    frame.call(fn_event_inherited);
    frame.line(2);
    Var(self, v_mx) = Builtin(self, b_x).get();
    Var(self, v_my) = Builtin(self, b_y).get();
    Var(self, v_alphInc) = 0.1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_light_mouse_Step_0, self, other);
    frame.line(1);
    frame.call(fn_event_inherited);
    frame.line(2);
    frame.call(fn_scr_light_animation);
    frame.line(3);
    if (frame.call(fn_mouse_check_button, 1).truth()) {
        if (Var(self, v_alphInc).get() < CValue(0.11)) Var(self, v_alphInc) += 0.01;
    } else {
        if (Var(self, v_alphInc).get() > CValue(0.15)) Var(self, v_alphInc) -= 0.01;
    }
    frame.line(4);
    frame.call(fn_uls_set_light_alpha, Builtin(self, b_id).get(), Var(self, v_alphInc).get());
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_light_mouse_Draw_0, self, other);
    frame.line(1);
    // A tenth of the distance is added per frame, measured from the rounded x. With x at 100 and
    // the pointer at 104, mx goes to 100.4 and x stays, then to 100.8 and x becomes 101; without
    // the kept fraction the light would stop short.
    Var(self, v_mx) += (Builtin(self, b_mouse_x).get() - Builtin(self, b_x).get()) * CValue(0.1);
    Var(self, v_my) += (Builtin(self, b_mouse_y).get() - Builtin(self, b_y).get()) * CValue(0.1);
    frame.line(2);
    Builtin(self, b_x) = frame.call(fn_round, Var(self, v_mx).get());
    Builtin(self, b_y) = frame.call(fn_round, Var(self, v_my).get());
    frame.line(3);
    // The parent draws after the move, so it uses this frame's position.
    frame.call(fn_event_inherited);
}

GameEvent g_pre_create("obj_light_mouse", EVENT_PRE_CREATE, 0, &PreCreate);
GameEvent g_create("obj_light_mouse", EVENT_CREATE, 0, &Create);
GameEvent g_step("obj_light_mouse", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("obj_light_mouse", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
