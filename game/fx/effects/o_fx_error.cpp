// o_fx_error: a glitch band fixed to the view that enters at one edge and
// sweeps across to leave at the other.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Moves a band in view coordinates. Create picks the direction and a signed speed, and EndStep
// adds that speed to the running offset v_inc2 and rebuilds the position from the current view
// edges, so camera movement does not disturb the sweep.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_error_Create_0, self, other);
    frame.line(1);
    Var(self, v_inc2) = 0;
    Var(self, v_up) = frame.call(fn_choose, 0, 1);
    Var(self, v_iDestroy) = 0;
    frame.line(4);
    // Listing spr_52 twice gives it two chances in three.
    Builtin(self, b_sprite_index) = frame.call(fn_choose, spr::spr_52, spr::spr_51, spr::spr_52);
    Builtin(self, b_image_yscale) = frame.call(fn_random_range, 1, 1.4);
    Var(self, v_spr) = 32;
    frame.line(7);
    Builtin(self, b_x) = Global(gv_view_x).get();
    frame.line(8);
    if (Var(self, v_up).get() == CValue(0)) {
        // v_spr, 32, is the margin that puts the band outside the view at the start; EndStep uses
        // the same margin to decide when it has left.
        Builtin(self, b_y) = Global(gv_view_y).get() - Var(self, v_spr).get();
        Var(self, v_inc) = frame.call(fn_choose, 1, 2, 3);
    } else {
        Builtin(self, b_y) = Global(gv_view_yh).get() + Var(self, v_spr).get();
        Var(self, v_inc) = frame.call(fn_choose, -1, -2, -3);
    }
}

void EndStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_error_Step_2, self, other);
    frame.line(1);
    Var(self, v_inc2) += Var(self, v_inc).get();
    frame.line(2);
    Builtin(self, b_x) = Global(gv_view_x).get();
    frame.line(3);
    const CValue spr = Var(self, v_spr).get();
    if (Var(self, v_up).get() == CValue(0)) {
        // In a view 240 px high the offset must pass 240 + 2 * 32 = 304, so at speed 2 the band
        // leaves on step 153.
        Builtin(self, b_y) = Global(gv_view_y).get() - spr + Var(self, v_inc2).get();
        if (Builtin(self, b_y).get() > Global(gv_view_yh).get() + spr) Var(self, v_iDestroy) = 1;
    } else {
        Builtin(self, b_y) = Global(gv_view_yh).get() + spr + Var(self, v_inc2).get();
        if (Builtin(self, b_y).get() < Global(gv_view_y).get() - spr) Var(self, v_iDestroy) = 1;
    }
    frame.line(9);
    if (Var(self, v_iDestroy).get() > CValue(0)) frame.call(fn_instance_destroy);
}

GameEvent g_create("o_fx_error", EVENT_CREATE, 0, &Create);
GameEvent g_end_step("o_fx_error", EVENT_STEP, EVENT_STEP_END, &EndStep);

}  // namespace
