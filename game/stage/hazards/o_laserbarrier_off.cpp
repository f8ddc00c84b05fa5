// o_laserbarrier_off: the switched-off emitter of a standard laser barrier; it
// switches the beam back on when its unlock flag is withdrawn, its lock flag
// is set, or a pass barrier's player has gone through to the right.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/hazards/folder_names.h"
#include "game/stage/hazards/laser_barrier.h"

namespace {

// Draw decides at each drawn frame, unless the game is stopped, whether one of three reasons
// brings the beam back. The settings it tests come from the maker after Create has zeroed them. A
// return copies all four to o_laserbarrier, which copies the same four back when it opens, so they
// outlast repeated switching.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_off_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.15;
    Var(self, v_playerpass) = 0;
    Var(self, v_noCam) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_lockid) = 0;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_off_Other_7, self, other);
    frame.line(1);
    if (Builtin(self, b_sprite_index).get() == CValue(spr::laser_barrier_switching_off)) Builtin(self, b_sprite_index) = spr::laser_barrier_off;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_off_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    if (Global(gv_stop).get() != CValue(0)) {
        // A stop freezes the animation and skips the tests, so a flag changed meanwhile takes
        // effect only once the stop ends.
        Builtin(self, b_image_speed) = 0;
    } else {
        frame.line(3);
        bool on = false;
        const CValue unlockid = Var(self, v_unlockid).get();
        const CValue lockid = Var(self, v_lockid).get();
        const CValue pass = Var(self, v_playerpass).get();
        frame.line(4);
        // Pass barriers are left out here: with their unlock flag still 0 they would close again
        // before the player got through.
        if (unlockid != CValue(0) && pass == CValue(0) && block_unlock_get(unlockid) == CValue(0)) on = true;
        frame.line(5);
        // The beam opens while this flag is 0 and returns at 1, so the two states do not undo each
        // other over it.
        if (lockid != CValue(0) && block_unlock_get(lockid) == CValue(1)) on = true;
        frame.line(6);
        // A set unlock flag keeps a pass barrier open even after the player is through. With the
        // barrier at x 200 the beam opens for a player left of 204 and returns for one right of
        // 216; between the two the state holds, which prevents flicker.
        if ((unlockid == CValue(0) || block_unlock_get(unlockid) == CValue(0)) && pass > CValue(0) &&
            laser_barrier_player_x() > Builtin(self, b_x).get() + CValue(16) && laser_barrier_in_band(self))
            on = true;
        frame.line(7);
        if (on) {
            laser_barrier_hand_over(frame, self, obj::o_laserbarrier, kLaserBarrierOnDepth,
                                    {&v_playerpass, &v_unlockid, &v_lockid, &v_noCam});
            frame.call(fn_scr_sfx, 74);
            frame.call(fn_scr_debugmsg, CValue("LASBA OFF DESTROY: ") + frame.call(fn_string, unlockid) +
                                            CValue(" / ") + frame.call(fn_string, block_unlock_get(lockid)) +
                                            CValue(" PASS: ") + frame.call(fn_string, pass));
            frame.call(fn_instance_destroy);
        }
        frame.line(8);
        // Undoes the 0 that a stop leaves behind.
        Builtin(self, b_image_speed) = 0.15;
    }
    frame.line(9);
    // Outside the branch, so the label is drawn during a stop too.
    laser_barrier_off_label(frame, self);
}

GameEvent g_create("o_laserbarrier_off", EVENT_CREATE, 0, &Create);
GameEvent g_animation_end("o_laserbarrier_off", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_laserbarrier_off", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
