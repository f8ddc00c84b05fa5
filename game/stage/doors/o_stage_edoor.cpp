// o_stage_edoor: the closed key door, a terrain block. Once its flag is set
// it plays its opening animation (asking for the door sound every animating
// step, holding while frozen) and, at the animation's end, leaves an open key
// door without a flag in its place.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

// The door stands still until Step sees its flag and latches v_go; from then on the image speed
// runs the animation, and reaching its end triggers the swap. Create must therefore set the speed
// to 0, or the animation would reach its end and replace the door while still locked.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_edoor_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_go) = 0;
    frame.line(3);
    frame.call(fn_scrScanInit);
    Var(self, v_noCam) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_edoor_Step_0, self, other);
    frame.line(1);
    const CValue unlockid = Var(self, v_unlockid).get();
    // Any non-zero flag counts. Testing v_go lets this block run once, so the camera pans at most
    // once, and clearing the flag later does not stop the opening.
    if (unlockid != CValue(0) && door_flag(unlockid) != CValue(0) && Var(self, v_go).get() == CValue(0)) {
        frame.line(2);
        // A door whose flag is already set when the room starts opens without a camera pan.
        if (Global(gv_time_room).get() > CValue(2) && Var(self, v_noCam).get() == CValue(0)) frame.call(fn_scr_camove);
        Var(self, v_go) = 1;
    }
    frame.line(5);
    // v_go stays 1 through a freeze, so the animation goes on from the frame where it was held.
    if (Var(self, v_go).get() == CValue(1) && Global(gv_stop).get() == CValue(0)) {
        Builtin(self, b_image_speed) = 1;
        frame.call(fn_scr_sfx, 58);
    } else {
        Builtin(self, b_image_speed) = 0;
    }
    frame.line(10);
    frame.call(fn_scrScanStep);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_edoor_Other_7, self, other);
    frame.line(1);
    // Created first, while the closed door can still supply its position and depth.
    const CValue open = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                   Builtin(self, b_depth).get(), obj::o_stage_edoor_open);
    frame.line(2);
    // Id 0 keeps the open door from acting as a switch, since its alarm sets a flag and starts up
    // only with a non-zero id.
    for (ZMObjectBase* o : frame.with(open)) Var(o, v_unlockid) = 0;
    frame.line(3);
    frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_edoor_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_edoor", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_edoor", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animation_end("o_stage_edoor", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_stage_edoor", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
