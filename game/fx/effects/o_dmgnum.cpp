// o_dmgnum: a damage number that rises, drifts, fades in and out and goes
// after 64 unpaused frames; a critical one is white and drifts less.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Keeps a floating number's whole life in one draw event. Create starts it invisible with a value
// of 0, so its maker must set v_num before the first unpaused DrawEnd, or it is destroyed there.
// DrawEnd then moves alpha through a rise and a fall switched by v_alphaSet, pulls the position
// towards v_xx and v_yy, and draws the result.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_dmgnum_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_vspeed) = -2;
    Builtin(self, b_hspeed) = frame.call(fn_random_range, -1, 1);
    Var(self, v_alpha) = 0;
    Var(self, v_alphaSet) = 0;
    Var(self, v_num) = 0;
    Var(self, v_crit) = 0;
    Var(self, v_psi) = 0;
    Var(self, v_iTolerance) = frame.call(fn_random_range, 0.9, 1.1);
    Var(self, v_col) = 16777215;
    Var(self, v_yy) = Builtin(self, b_y).get() - CValue(36);
    Var(self, v_xx) = Builtin(self, b_x).get() + frame.call(fn_irandom_range, -12, 12);
}

void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_dmgnum_Draw_73, self, other);
    frame.line(1);
    if (Global(gv_pause).get() != CValue(0)) return;
    frame.line(3);
    // With a nonzero v_num, alpha gains 0.1 - 0.006 = 0.094 a frame and reaches 0.846 after 9
    // frames. Frame 10 only switches direction, leaving 0.840. From there it loses 0.016 a frame,
    // drops below zero on frame 63 and is destroyed on frame 64.
    if (Var(self, v_alphaSet).get() != CValue(0)) {
        if (Var(self, v_alpha).get() > CValue(0)) {
            Var(self, v_alpha) -= 0.01;
        } else {
            frame.call(fn_instance_destroy);
        }
    } else if (Var(self, v_alpha).get() < CValue(0.8)) {
        Var(self, v_alpha) += 0.1;
    } else {
        Var(self, v_alphaSet) = 1;
    }
    frame.line(10);
    CValue colour = Var(self, v_col).get();
    if (Var(self, v_alpha).get() > CValue(0) && Var(self, v_num).get() != CValue(0)) {
        frame.line(12);
        CValue pull = 0.006;
        // v_crit belongs to this number, while gv_scanCrit is shared: the first number to get here
        // uses it for this frame and clears it.
        if (Var(self, v_crit).get() > CValue(0) || Global(gv_scanCrit).get() > CValue(0)) {
            colour = 16777215;
            pull = 0.002;
            Global(gv_scanCrit) = 0;
        }
        frame.line(17);
        Builtin(self, b_y) = frame.call(fn_lerp, Builtin(self, b_y).get(), Var(self, v_yy).get(), pull);
        Builtin(self, b_x) = frame.call(fn_lerp, Builtin(self, b_x).get(), Var(self, v_xx).get(), pull);
        Var(self, v_alpha) -= 0.006;
    }
    frame.line(21);
    if (Var(self, v_num).get() == CValue(0)) {
        frame.call(fn_scr_debug_message, "(=) NULL DMG DESTROYED");
        frame.call(fn_instance_destroy);
    }
    frame.line(25);
    // The shown value is scaled by the factor drawn in Create, so 100 appears as something from 90
    // to 110.
    frame.call(fn_draw_number, frame.call(fn_string, Var(self, v_num).get() * Var(self, v_iTolerance).get()),
               Builtin(self, b_x).get(), Builtin(self, b_y).get(), colour, Var(self, v_alpha).get() * CValue(0.6), 1);
}

GameEvent g_create("o_dmgnum", EVENT_CREATE, 0, &Create);
GameEvent g_draw_end("o_dmgnum", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);

}  // namespace
