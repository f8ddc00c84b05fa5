// o_fx_pixdo: a falling pixel that fades quickly and goes outside the view
// or the room, when faded or at low detail; its animation holds on frame 10.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Drops a pixel at a random constant speed and lowers its alpha on each step until one of the exit
// tests destroys it. Reaching the animation end does not remove the instance: it freezes the
// sprite on one frame while the fall and the fade go on.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_pixdo_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_vspeed) = frame.call(fn_random_range, 4, 12);
    Builtin(self, b_image_alpha) = 1;
    Builtin(self, b_image_speed) = frame.call(fn_random_range, 0.05, 0.2);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_pixdo_Step_0, self, other);
    frame.line(1);
    if (frame.call(fn_scr_outofroom).truth() || frame.call(fn_scr_outofview).truth() ||
        Builtin(self, b_image_alpha).get() < CValue(0.05) || Global(gv_details).get() < CValue(2)) {
        frame.call(fn_instance_destroy);
        // Destroying an instance does not leave the running handler, so the return is what skips
        // the fade.
        return;
    }
    frame.line(3);
    // From 1, at 0.01 per step, alpha drops below the 0.05 limit after about 96 steps. The fade
    // does not look at gv_stop.
    Builtin(self, b_image_alpha) = Builtin(self, b_image_alpha).get() - CValue(0.01);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_pixdo_Other_7, self, other);
    frame.line(1);
    // Speed 0 keeps the animation from running on, so the frame set next stays on show.
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 10;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_pixdo_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_text_pixel, "X", Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1, 16777215, 1, 0,
                   0);
}

GameEvent g_create("o_fx_pixdo", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_pixdo", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animation_end("o_fx_pixdo", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_fx_pixdo", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
