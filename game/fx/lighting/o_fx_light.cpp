// o_fx_light: the sprite light of the light helpers. It tests every 3 to 5
// steps whether it is out of view, and when in view pulses and draws its
// tinted glow sprite, riding on a background vehicle when told to.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"
#include "game/fx/lighting/light_pulse.h"

namespace {

// Ties three events together through instance variables: the alarm refreshes the view flag v_oiv,
// and Draw reads it to decide whether to pulse and draw at all. Since the pulse advances in Draw,
// a light that is out of view or loading resumes from the alpha it had. At a share of 0.2, the
// range 0.3 to 0.8 gives a drawn alpha of about 0.06 to 0.16.
constexpr double kWhite = 16777215;
constexpr LightPulseRange kPulse = {0.8, 0.3, 0.004, 0.008};
constexpr double kGlowShare = 0.2;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_light_Create_0, self, other);
    light_pulse_start(frame, self, kPulse);
    Var(self, v_glowSprite) = Builtin(self, b_sprite_index).get();
    Builtin(self, b_image_speed) = 0.1;
    frame.line(5);
    Var(self, v_playerlight) = 0;
    Var(self, v_xdi) = 0;
    Var(self, v_car) = 0;
    Var(self, v_mycar) = 0;
    frame.line(6);
    frame.call(fn_scr_stop_init);
    frame.line(7);
    // Starts as out of view, so nothing is drawn until the first alarm has tested it, 3 to 5 steps
    // later.
    Var(self, v_oiv) = 1;
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, 3, 5);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_light_Alarm_0, self, other);
    frame.line(1);
    Var(self, v_oiv) = frame.call(fn_scr_outofview);
    frame.line(2);
    // An alarm fires once, so it is set again here. The random delay spreads the view tests of
    // many lights over different steps.
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, 3, 5);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_light_Draw_0, self, other);
    frame.line(1);
    // The sum exceeds 1 only when both flags are set (at 1 each): a pause alone does not stop an
    // ordinary light from drawing.
    if (Var(self, v_playerlight).get() + Global(gv_pause).get() > CValue(1)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(2);
    Builtin(self, b_image_speed) = 0.1;
    if (Global(gv_loading).get() != CValue(0) || Var(self, v_oiv).get() != CValue(0)) return;
    frame.line(3);
    Var(self, v_glowSprite) = Builtin(self, b_sprite_index).get();
    frame.line(4);
    // A colour put in image_blend is taken over once as the glow's tint and image_blend goes back
    // to white. Setting image_blend to white is therefore not seen as a change; going back to a
    // white glow means writing v_blendcolor.
    if (Builtin(self, b_image_blend).get() != CValue(kWhite)) {
        Var(self, v_blendcolor) = Builtin(self, b_image_blend).get();
        Builtin(self, b_image_blend) = kWhite;
    }
    frame.line(5);
    if (Global(gv_stop).get() == CValue(0)) light_pulse(self);
    frame.line(6);
    // Comes before the glow is drawn because the drawing reads the light's position; the other way
    // round, a move made here would show one draw late.
    frame.call(fn_scr_supercar_pos);
    frame.line(7);
    light_pulse_draw(frame, self, Var(self, v_glowSprite).get(), kGlowShare);
}

GameEvent g_create("o_fx_light", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_fx_light", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("o_fx_light", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
