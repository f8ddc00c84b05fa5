// o_laserbarrier: a laser beam that closes a passage like a wall; every 20
// steps it tests its pass band and its unlock and lock flags and hands over
// to its off state when one of them says so.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/hazards/folder_names.h"
#include "game/stage/hazards/laser_barrier.h"

namespace {

// Create, Alarm0 and Draw work together through the instance's variables. Create zeroes the
// settings, makes the light and arms alarm 0. Alarm0 collects the reasons to open in one local
// and, when one holds, releases the light, makes the off instance and destroys this one. Draw
// repeats none of these tests and takes only the out-of-view result from the last alarm.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Builtin(self, b_image_speed) = 0.2;
    frame.line(3);
    Var(self, v_lockid) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_noCam) = 0;
    frame.line(4);
    Builtin(self, b_alarm, 0) = kLaserBarrierPeriod;
    frame.line(5);
    frame.call(fn_scr_roundpos);
    frame.line(6);
    Var(self, v_playerpass) = 0;
    Var(self, v_oov) = 0;
    frame.line(7);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 255);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_Alarm_0, self, other);
    frame.line(1);
    laser_barrier_flicker(frame, self, Var(self, v_mylight).get());
    frame.line(2);
    bool off = false;
    frame.line(3);
    // Draw reads this stored result, so a beam that comes into view can stay undrawn until the
    // next test, up to 20 steps later.
    Var(self, v_oov) = frame.call(fn_scr_outofview);
    frame.line(4);
    // There is no left limit: with the barrier at x 200, a player in the band opens it from any x
    // below 204.
    if (Var(self, v_playerpass).get() > CValue(0) &&
        laser_barrier_player_x() < Builtin(self, b_x).get() + CValue(4) && laser_barrier_in_band(self))
        off = true;
    frame.line(5);
    const CValue unlockid = Var(self, v_unlockid).get();
    // An id of 0 means no flag is linked, so none is looked up.
    if (unlockid > CValue(0) && block_unlock_get(unlockid) == CValue(1)) off = true;
    frame.line(6);
    const CValue lockid = Var(self, v_lockid).get();
    // The lock flag works the other way round from the unlock flag: 0 opens the beam, 1 leaves it
    // closed.
    if (lockid > CValue(0) && block_unlock_get(lockid) == CValue(0)) off = true;
    frame.line(7);
    if (off) {
        // The light is released through v_mylight, so this must come before the instance that
        // holds it is destroyed.
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        // Without the copied names the off instance would keep the zeros from its own Create and
        // lose its links and pass setting.
        laser_barrier_hand_over(frame, self, obj::o_laserbarrier_off, kLaserBarrierOffDepth,
                                {&v_playerpass, &v_unlockid, &v_lockid, &v_noCam});
        if (Var(self, v_noCam).get() == CValue(0)) frame.call(fn_scr_camove);
        frame.call(fn_instance_destroy);
    }
    frame.line(8);
    // An alarm runs out once, so each test has to arm the next.
    Builtin(self, b_alarm, 0) = kLaserBarrierPeriod;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_Draw_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 0.2 : 0.0;
    frame.line(2);
    if (Var(self, v_oov).get() == CValue(0)) frame.call(fn_scr_draw_self);
    frame.line(3);
    laser_barrier_on_label(frame, self);
}

GameEvent g_create("o_laserbarrier", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_laserbarrier", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("o_laserbarrier", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
