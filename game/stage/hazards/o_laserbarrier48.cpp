// o_laserbarrier48: a laser beam of the 48 family; every 20 steps it opens for
// a player standing just left of it, and for good once its unlock flag is set.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/hazards/folder_names.h"
#include "game/stage/hazards/laser_barrier.h"

namespace {

// Create arms alarm 0, and Alarm0 then does all the work: it paces the animation, flickers the
// light and tests two separate ways to open. Both replace the beam by o_laserbarrier_o48 and copy
// no variables, so what the new instance is told afterwards decides whether the beam can return. A
// pass opening marks it for return, an unlock opening does not.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier48_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Builtin(self, b_image_speed) = 0.2;
    frame.line(3);
    Var(self, v_unlockid) = 0;
    Var(self, v_noCam) = 0;
    frame.line(4);
    Builtin(self, b_alarm, 0) = kLaserBarrierPeriod;
    frame.line(5);
    frame.call(fn_scr_roundpos);
    frame.line(6);
    Var(self, v_playerpass) = 0;
    frame.line(7);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 255);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier48_Alarm_0, self, other);
    frame.line(1);
    // The animation follows a stop only at these tests, so it may halt or resume up to 20 steps
    // late.
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 0.2 : 0.0;
    frame.line(2);
    Builtin(self, b_alarm, 0) = kLaserBarrierPeriod;
    frame.line(3);
    laser_barrier_flicker(frame, self, Var(self, v_mylight).get());
    frame.line(4);
    const CValue x = Builtin(self, b_x).get();
    const CValue px = laser_barrier_player_x();
    // Both limits are strict: with the beam at x 300 the player must be right of 268 and left of
    // 300, and within the band.
    if (Var(self, v_playerpass).get() > CValue(0) && px < x && px > x - CValue(32) && laser_barrier_in_band(self)) {
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        const CValue off = laser_barrier_hand_over(frame, self, obj::o_laserbarrier_o48, kLaserBarrierOffDepth, {});
        // The off instance's Create set this to 0; its Draw brings the beam back for a passing
        // player only when it is above 0.
        for (ZMObjectBase* it : frame.with(off)) Var(it, v_playerpass) = 1;
        frame.call(fn_scr_sfx, 82);
        frame.call(fn_instance_destroy);
    }
    frame.line(5);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid > CValue(0) && block_unlock_get(unlockid) == CValue(1)) {
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        // Nothing is copied, so the off instance keeps unlock id 0 and pass 0, and neither test in
        // its Draw can then close the beam again.
        Var(self, v_myclone) =
            laser_barrier_hand_over(frame, self, obj::o_laserbarrier_o48, kLaserBarrierOffDepth, {});
        frame.call(fn_scr_camove);
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_laserbarrier48", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_laserbarrier48", EVENT_ALARM, 0, &Alarm0);

}  // namespace
