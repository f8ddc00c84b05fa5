// o_stage_door: the closed plain door, a terrain block with a flickering red
// lamp. Every 20 frames it reads its flag; when the flag holds its unlocking
// value (1, or 0 with reverse) it turns into its opening piece with the door
// sound and, unless noCam, a camera pan to it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

// Create sets the lamp up and starts alarm 0, which then drives everything but the drawing: it
// flickers the lamp, polls the flag and swaps the door for its opening piece. The alarm sets
// itself again at its end, so the polling lasts as long as the door does.
constexpr double kRed = 255;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_door_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Builtin(self, b_image_speed) = 0.2;
    Var(self, v_open) = 0;
    // With id 0 the door stays shut, because the alarm asks for an id above 0.
    Var(self, v_unlockid) = 0;
    Var(self, v_noCam) = 0;
    Var(self, v_reverse) = 0;
    frame.line(3);
    Builtin(self, b_alarm, 0) = 20;
    frame.line(4);
    frame.call(fn_scr_roundpos);
    frame.line(5);
    // The handle is kept because the alarm needs it to flicker the lamp and later to destroy it.
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, kRed);
    frame.line(6);
    frame.call(fn_scrScanInit);
    frame.line(7);
    frame.call(fn_scrCollisionKill);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_door_Alarm_0, self, other);
    frame.line(1);
    // The freeze state is looked at only here, so the animation can stop or resume up to 20 steps
    // late.
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 0.2;
    frame.line(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // A new random value between 0.3 and 1 at each alarm makes the flicker.
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y, 1, 1, 0, 1,
               frame.call(fn_random_range, 0.3, 1));
    frame.line(3);
    const CValue unlockid = Var(self, v_unlockid).get();
    // Plain doors wait for 1 - 0 = 1, reversed ones for 1 - 1 = 0. The match is exact, so a flag
    // of 2 opens neither. A flag never written reads 0, so a reversed door with an id opens at its
    // first alarm.
    if (unlockid > CValue(0) && door_flag(unlockid) == CValue(1) - Var(self, v_reverse).get()) {
        frame.line(4);
        const CValue piece = frame.call(fn_scr_create_depth, x, y, Builtin(self, b_depth).get(), obj::o_stage_door_open);
        Var(self, v_myclone) = piece;
        frame.line(5);
        const CValue xscale = Builtin(self, b_image_xscale).get();
        const CValue yscale = Builtin(self, b_image_yscale).get();
        const CValue angle = Builtin(self, b_image_angle).get();
        // The piece gets the door's scale, angle and id, since it is created with only a position
        // and a depth.
        for (ZMObjectBase* p : frame.with(piece)) {
            Builtin(p, b_image_xscale) = xscale;
            Builtin(p, b_image_yscale) = yscale;
            Builtin(p, b_image_angle) = angle;
            Var(p, v_unlockid) = unlockid;
        }
        frame.line(6);
        frame.call(fn_scr_sfx, 146);
        frame.line(7);
        const CValue reverse = Var(self, v_reverse).get();
        for (ZMObjectBase* p : frame.with(piece)) Var(p, v_reverse) = reverse;
        frame.line(8);
        // The lamp must go before the door does, as the door holds its handle.
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.line(9);
        if (Var(self, v_noCam).get() == CValue(0)) frame.call(fn_scr_camove);
        frame.line(10);
        frame.call(fn_instance_destroy);
    }
    frame.line(12);
    // An alarm fires once, so without this line the door would stop checking its flag.
    Builtin(self, b_alarm, 0) = 20;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_door_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_door", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_door", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("o_stage_door", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
