// obj_light_torch: a shadow-casting light with a flickering flame glow; about
// one frame in five its light alpha jumps to 0.3 times 0.93 to 1.06.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Lets the parent draw the light, then lays two additive discs over it, a wider one that trembles
// in size and a smaller one that trembles in strength.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_light_torch_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_event_inherited);
    frame.line(2);
    // Leaves before any draw state is changed, so nothing has to be put back.
    if (!(Global(gv_fx_shadows).get() > CValue(0))) return;
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    frame.line(3);
    frame.call(fn_gpu_set_blendmode, 1);
    frame.line(4);
    frame.call(fn_draw_set_alpha, 0.2);
    // The rim colour is 0, black, which adds nothing in this blend mode, so the disc fades out
    // softly.
    frame.call(fn_draw_circle_colour, x, y, frame.call(fn_random_range, 0.995, 1.005) * CValue(16),
               frame.call(fn_make_colour_rgb, 255, 238, 53), 0, false);
    frame.line(5);
    frame.call(fn_draw_set_alpha, frame.call(fn_random_range, 0, 0.002) + CValue(0.2));
    frame.call(fn_draw_circle_colour, x, y, 12, frame.call(fn_make_colour_rgb, 255, 237, 178), 0, false);
    frame.line(6);
    frame.call(fn_draw_set_alpha, 1);
    frame.line(7);
    // irandom(4) gives 0 to 4, so one value in five matches; otherwise this handler leaves the
    // alpha alone. The new alpha lies between about 0.279 and 0.318.
    if (frame.call(fn_irandom, 4) == CValue(1))
        frame.call(fn_uls_set_light_alpha, Builtin(self, b_id).get(),
                   frame.call(fn_random_range, 0.93, 1.06) * CValue(0.3));
    frame.line(8);
    frame.call(fn_gpu_set_blendmode, 0);
}

GameEvent g_draw("obj_light_torch", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
