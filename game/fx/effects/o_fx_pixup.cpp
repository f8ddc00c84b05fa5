// o_fx_pixup: a rising, slowly fading pixel trailing four bit glyphs that
// shift down one place every 20 steps; it goes above the view, when faded,
// at low detail or at its animation end.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Sends a pixel upward and draws a column of four glyphs at and below it, each showing one random
// bit. Alarm 0 moves the bits one slot down the column, the step handler fades the pixel and
// gathers the reasons to end it, and the draw handler reads the four slots and the current alpha.
// The stop setup made at creation is paired with a stop call at the head of each step.
constexpr int kDarkGrey = 4210752;
constexpr int kLightGrey = 12632256;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_pixup_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_vspeed) = frame.call(fn_random_range, -4, -12);
    Builtin(self, b_image_alpha) = 0.2;
    Builtin(self, b_image_speed) = frame.call(fn_random_range, 0.05, 0.2);
    frame.line(4);
    Var(self, v_bit) = frame.call(fn_choose, 0, 1);
    Var(self, v_lastbit) = 0;
    Var(self, v_thirdbit) = 0;
    Var(self, v_backbit) = 0;
    Var(self, v_iDestroy) = 0;
    frame.line(9);
    // The first shift comes after 10 steps; later ones follow at the 20 steps set by the alarm
    // itself.
    Builtin(self, b_alarm, 0) = 10;
    frame.line(10);
    frame.call(fn_scr_stop_init);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_pixup_Alarm_0, self, other);
    frame.line(1);
    // The oldest slot is overwritten first so that each bit moves just one place. With bit 1,
    // lastbit 0, thirdbit 1 and backbit 0, the result is backbit 1, thirdbit 0, lastbit 1 and a
    // new random bit. In the reverse order the new bit would fill all four slots.
    Var(self, v_backbit) = Var(self, v_thirdbit).get();
    Var(self, v_thirdbit) = Var(self, v_lastbit).get();
    Var(self, v_lastbit) = Var(self, v_bit).get();
    Var(self, v_bit) = frame.call(fn_choose, 0, 1);
    frame.line(5);
    Builtin(self, b_alarm, 0) = 20;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_pixup_Step_0, self, other);
    frame.line(1);
    // Called on every step, stopped or not, and before gv_stop is read.
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Global(gv_stop).get() == CValue(0)) {
        // Alpha starts at 0.2 and loses 0.0005 per running step, so the limit of 0.05 is reached
        // after about 300 steps.
        if (Builtin(self, b_image_alpha).get() < CValue(0.05) || Global(gv_details).get() < CValue(2))
            Var(self, v_iDestroy) = 1;
        else
            Builtin(self, b_image_alpha) = Builtin(self, b_image_alpha).get() - CValue(0.0005);
    }
    frame.line(7);
    // Placed outside the stop test, so a pixel more than 4 above the view's top ends even during a
    // stop.
    if (Builtin(self, b_y).get() < Global(gv_view_y).get() - CValue(4)) Var(self, v_iDestroy) = 1;
    frame.line(8);
    // The tests above only raise the flag, which leaves a single place in this handler that
    // destroys the instance.
    if (Var(self, v_iDestroy).get() > CValue(0)) frame.call(fn_instance_destroy);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_pixup_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_pixup_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue a = Builtin(self, b_image_alpha).get();
    struct Glyph {
        // Refers to the variable's key, not its value; the bit itself is read in the loop below.
        const GameVariable& bit;
        double below;
        int colour;
        double share;
    };
    // Listed from oldest to newest, so the newest glyph is drawn last. The shares scale the
    // pixel's own alpha: at 0.2 the glyphs are drawn with 0.05, 0.1, 0.15 and 0.2.
    const Glyph trail[4] = {{v_backbit, 24, kDarkGrey, 0.25},
                            {v_thirdbit, 16, kLightGrey, 0.5},
                            {v_lastbit, 8, kLightGrey, 0.75},
                            {v_bit, 0, kLightGrey, 1}};
    for (int i = 0; i < 4; ++i) {
        frame.line(2 + i);
        // The bit serves as the frame number, so frame 0 or 1 of the sprite is drawn.
        frame.call(fn_draw_sprite_ext, spr::pixel_up_trail_bit, Var(self, trail[i].bit).get(), x, y + CValue(trail[i].below), 1, 1,
                   0, trail[i].colour, a * CValue(trail[i].share));
    }
}

GameEvent g_create("o_fx_pixup", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_fx_pixup", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("o_fx_pixup", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animation_end("o_fx_pixup", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_fx_pixup", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
