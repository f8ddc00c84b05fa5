// o_deko_lights_red: a background piece with an aqua light pair, at work
// only while in view.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/deko_light_pair.h"
#include "game/fx/folder_names.h"

namespace {

// Sets up the decoration and a pair of lights, passes the pair to deko_light_pair::Place from
// Draw, and gives up both lights on Destroy. Create has to run first, since the other two events
// work on what it set up.
constexpr double kAqua = 16776960;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_lights_red_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_deko_init);
    Builtin(self, b_image_speed) = 0.05;
    frame.line(2);
    // GameMaker colours are ordered blue, green, red from the highest byte down, so aqua is 255 *
    // 65536 + 255 * 256 = 16776960.
    deko_light_pair::Create(frame, self, kAqua);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_lights_red_Draw_0, self, other);
    frame.line(1);
    // Leaving here skips the drawing, the animation step and the light placement together.
    if (frame.call(fn_scr_outofview) != CValue(0)) return;
    frame.call(fn_draw_self);
    frame.call(fn_scr_deko_step);
    deko_light_pair::Place(frame, self);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_lights_red_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.call(fn_scr_light_destroy, Var(self, v_mylight2).get());
}

GameEvent g_create("o_deko_lights_red", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_lights_red", EVENT_DRAW, 0, &Draw);
GameEvent g_destroy("o_deko_lights_red", EVENT_DESTROY, 0, &Destroy);

}  // namespace
