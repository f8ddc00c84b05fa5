// o_stage_leaf: a leaf drifting leftwards across the view, spinning and
// flipping, that comes back in at the view's right edge; it holds during a
// stop and is drawn only near the view.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Picks a random spin, speed factor, start frame and drift for a leaf at creation, then leaves the
// movement to its built-in speeds while Draw does the turning, flipping, wrapping and culling.
// Spin and flip therefore advance per draw.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_leaf_Create_0, self, other);
    frame.line(1);
    Var(self, v_rotate) = frame.call(fn_choose, 0, -1, -2, 1, 2);
    Var(self, v_spare) = 32;
    Var(self, v_ssize) = frame.call(fn_random_range, 0.5, 1);
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    Builtin(self, b_image_speed) = 0.4;
    Var(self, v_sspeed) = Var(self, v_ssize).get();
    Var(self, v_vmo) = 1;
    Var(self, v_flipSide) = 0;
    Var(self, v_flipSpeed) = 0.02;
    frame.line(2);
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(rm::rm_stage_road) || room == CValue(rm::rm_stage_roboss) ||
        room == CValue(rm::rm_stage_techroad)) {
        // In these three rooms the leaf flies five times as fast: a v_ssize of 1 gives a
        // horizontal speed of -15 to -10 instead of -3 to -2. With v_vmo at 0 no vertical speed is
        // set.
        Var(self, v_sspeed) = Var(self, v_ssize).get() * CValue(5);
        Var(self, v_vmo) = 0;
    }
    frame.line(3);
    const CValue sspeed = Var(self, v_sspeed).get();
    Builtin(self, b_hspeed) = frame.call(fn_random_range, CValue(-3) * sspeed, CValue(-2) * sspeed);
    frame.line(4);
    const CValue vmo = Var(self, v_vmo).get();
    if (vmo == CValue(1)) Builtin(self, b_vspeed) = frame.call(fn_random_range, CValue(-0.5) * vmo, CValue(0.5) * vmo);
    frame.line(5);
    frame.call(fn_scr_stop_init);
}

// Swings the horizontal scale between 1 and -1, where negative values mirror the sprite, so the
// leaf seems to turn over. v_flipSide 0 lowers the scale and 1 raises it; at either end one call
// is spent on switching direction and choosing a new speed. At the starting 0.02, going from 1 to
// -1 takes about 100 calls.
void Flip(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue scale = Builtin(self, b_image_xscale).get();
    if (Var(self, v_flipSide).get() != CValue(0)) {
        if (scale < CValue(1)) {
            Builtin(self, b_image_xscale) = scale + Var(self, v_flipSpeed).get();
        } else {
            Var(self, v_flipSide) = 0;
            Var(self, v_flipSpeed) = frame.call(fn_random_range, 0.01, 0.1);
        }
        return;
    }
    if (scale > CValue(-1)) {
        Builtin(self, b_image_xscale) = scale - Var(self, v_flipSpeed).get();
    } else {
        Var(self, v_flipSide) = 1;
        Var(self, v_flipSpeed) = frame.call(fn_random_range, 0.01, 0.1);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_leaf_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Global(gv_stop).get() == CValue(0)) {
        Builtin(self, b_image_angle) += Var(self, v_rotate).get();
        Flip(frame, self);
    }
    frame.line(3);
    const CValue spare = Var(self, v_spare).get();
    // Only x changes, so the leaf returns at the height it left. With a view from 0 to 320, a leaf
    // at -33 goes to 352.
    if (Builtin(self, b_x).get() + spare < Global(gv_view_x).get()) Builtin(self, b_x) = Global(gv_view_xw).get() + spare;
    frame.line(4);
    const CValue half = spare * CValue(0.5);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The margin here is 16 against 32 for the wrap, so the jump leads from one undrawn place to
    // another and is not seen.
    if (x + half > Global(gv_view_x).get() && x - half < Global(gv_view_xw).get() && y + half > Global(gv_view_y).get() &&
        y - half < Global(gv_view_yh).get())
        frame.call(fn_draw_self);
}

GameEvent g_create("o_stage_leaf", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_leaf", EVENT_DRAW, 0, &Draw);

}  // namespace
