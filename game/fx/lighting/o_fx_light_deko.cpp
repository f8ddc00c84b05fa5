// o_fx_light_deko: a decoration light; it pulses every step unless the game
// is stopped, and is not drawn while a stage is loading.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"
#include "game/fx/lighting/light_pulse.h"

namespace {

constexpr LightPulseRange kPulse = {0.5, 0.2, 0.002, 0.01};
constexpr double kGlowShare = 0.3;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_light_deko_Create_0, self, other);
    light_pulse_start(frame, self, kPulse);
    frame.line(5);
    frame.call(fn_scr_stop_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_light_deko_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Global(gv_stop).get() == CValue(0)) light_pulse(self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_light_deko_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_loading).get() != CValue(0)) return;
    frame.line(2);
    // Takes the current sprite_index on each draw, so a sprite changed at run time shows at once.
    // The tint is the white set by the pulse's start unless something writes v_blendcolor.
    light_pulse_draw(frame, self, Builtin(self, b_sprite_index).get(), kGlowShare);
}

GameEvent g_create("o_fx_light_deko", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_light_deko", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_fx_light_deko", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
