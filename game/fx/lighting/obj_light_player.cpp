// obj_light_player: the light above the player; it flickers, and turns aqua
// and brighter while the psi shield is up.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Picks colour and alpha from the player's shield in Step and places the light in Draw. The alpha
// is kept in alphInc from step to step, starting at 0.1, while the colour is chosen anew in each
// Step. The parent's event runs first in PreCreate, Create and Step but last in Draw, where the
// position has to be set before the parent draws with it.
void PreCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_light_player_PreCreate_0, self, other);
    frame.line(1);
    frame.call(fn_event_inherited);
    frame.line(2);
    Var(self, v_light_animation) = true;
    Var(self, v_light_initial_radius) = 128;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_light_player_Create_0, self, other);
    frame.line(1);
    frame.call(fn_event_inherited);
    frame.line(2);
    Var(self, v_alphInc) = 0.1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_light_player_Step_0, self, other);
    frame.line(1);
    frame.call(fn_event_inherited);
    frame.line(2);
    frame.call(fn_scr_light_animation);
    frame.line(3);
    CValue colour;
    if (Global(gv_player_shield).get() > CValue(0)) {
        if (Var(self, v_alphInc).get() < CValue(0.12)) Var(self, v_alphInc) += 0.01;
        // Colours are packed as blue, green, red from the high byte down: 16776960 is 0xFFFF00,
        // full blue and green with no red.
        colour = 16776960;
    } else {
        if (Var(self, v_alphInc).get() > CValue(0.15)) Var(self, v_alphInc) -= 0.01;
        colour = 16777215;
    }
    frame.line(4);
    const CValue id = Builtin(self, b_id).get();
    frame.call(fn_uls_set_light_color, id, colour);
    frame.call(fn_uls_set_light_alpha, id, Var(self, v_alphInc).get());
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_light_player_Draw_0, self, other);
    frame.line(1);
    Builtin(self, b_x) = Global(gv_playerx).get();
    // Room y grows downwards, so taking 16 off lifts the light above the player's position.
    Builtin(self, b_y) = Global(gv_playery).get() - CValue(16);
    frame.line(2);
    frame.call(fn_event_inherited);
}

GameEvent g_pre_create("obj_light_player", EVENT_PRE_CREATE, 0, &PreCreate);
GameEvent g_create("obj_light_player", EVENT_CREATE, 0, &Create);
GameEvent g_step("obj_light_player", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("obj_light_player", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
