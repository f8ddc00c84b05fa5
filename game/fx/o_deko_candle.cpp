// o_deko_candle: a breakable, scannable candle whose light wavers through
// warm colours every 21 steps; destroyed, it leaves a burnt-down candle that
// comes back later.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Keeps a light in v_mylight and gives it a new random warm colour whenever v_step20 has run out.
// Step updates damage, scan, light and colour, Draw shows the candle and its hit effect, and
// Destroy leaves the burnt-down successor and releases the light.
constexpr double kColourEvery = 20;

// Three separate rolls around a base orange, on the 0 to 255 scale of make_color_hsv: hue 10 to
// 26, saturation 60 to 76, value 86 to 102. The low value keeps the light dim.
CValue WarmColour(ScriptFrame& frame) {
    const CValue hue = frame.call(fn_irandom_range, -8, 8) + CValue(18);
    const CValue saturation = frame.call(fn_irandom_range, -8, 8) + CValue(68);
    const CValue value = frame.call(fn_irandom_range, -8, 8) + CValue(94);
    return frame.call(fn_make_color_hsv, hue, saturation, value);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_candle_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_deko_init);
    Var(self, v_candestroy) = 1;
    Var(self, v_step20) = kColourEvery;
    frame.line(2);
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    Var(self, v_lico) = WarmColour(frame);
    frame.line(3);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get(), 1, Var(self, v_lico).get());
    frame.call(fn_scrScanInit);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_candle_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_deko_step);
    frame.call(fn_scrScanStep);
    frame.line(2);
    // Below this point a stop holds the light and its colour, while the decoration and scan
    // updates above still run.
    if (Global(gv_stop).get() != CValue(0)) return;
    frame.line(3);
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1,
               1, 0, 1, 0.8);
    frame.line(4);
    // Twenty steps take the counter from 20 to 0 and return here; the next one finds 0 and goes on
    // to recolour.
    if (Var(self, v_step20).get() > CValue(0)) {
        Var(self, v_step20) -= 1;
        return;
    }
    const CValue light = Var(self, v_mylight).get();
    // The light is an instance of its own and may be gone, so it is checked before its blend
    // colour is written. The counter restarts either way.
    if (frame.call(fn_scrInstanceExists, light).truth()) {
        const CValue colour = WarmColour(frame);
        for (ZMObjectBase* lamp : frame.with(light)) {
            Builtin(lamp, b_image_blend) = colour;
            break;
        }
    }
    Var(self, v_step20) = kColourEvery;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_candle_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_candle_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(16), -400,
               obj::o_fx_explosion_mini);
    // The burnt-down candle passes its own depth on to the candle it grows into, so 1100 becomes
    // the depth of every later candle at this place.
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1100, obj::o_deko_candle_down);
    frame.line(2);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

GameEvent g_create("o_deko_candle", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_deko_candle", EVENT_STEP, 0, &Step);
GameEvent g_draw("o_deko_candle", EVENT_DRAW, 0, &Draw);
GameEvent g_destroy("o_deko_candle", EVENT_DESTROY, 0, &Destroy);

}  // namespace
