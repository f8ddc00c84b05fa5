// objLaserOff: a switchable laser barrier, switched off: it decides every frame
// whether to close again (its cycle, relock, lock, one-way passage behind the
// player), plays its switch-on animation and hands over to an objLaser.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/hazards/folder_names.h"
#include "game/stage/hazards/laser_barrier.h"

namespace {

// While the game runs, Draw asks CloseRequest every frame, and a request starts the switch-on
// sprite. At its last image the barrier creates the objLaser, passes on its settings and destroys
// itself. The request must still hold in that frame, since the end of the animation is checked
// only under it. Create's zeros stand for a barrier with no lock, unlock, cycle or passage, which
// stays open.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLaserOff_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_playerpass) = 0;
    Var(self, v_playerpassLeft) = 0;
    Var(self, v_noCam) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_lockid) = 0;
    frame.line(2);
    Var(self, v_onOffTimer) = frame.call(fn_irandom_range, 240, 320);
    Var(self, v_onOff) = 0;
    Var(self, v_xMove) = 0;
    Var(self, v_xMoveSet) = 0;
    Var(self, v_yMove) = 0;
    Var(self, v_yMoveSet) = 0;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
}

// Counts the cycle timer down as well as answering, so it must be called just once a frame. Draw
// skips it while the game is stopped, which also pauses the cycle.
bool CloseRequest(ZMObjectBase* self) {
    bool close = false;
    if (Var(self, v_onOffTimer).get() > CValue(0))
        Var(self, v_onOffTimer) -= 1;
    else
        Var(self, v_onOffTimer) = 0;
    if (Var(self, v_onOff).get() > CValue(0) && Var(self, v_onOffTimer).get() == CValue(0)) close = true;
    const CValue unlockid = Var(self, v_unlockid).get();
    const CValue pass = Var(self, v_playerpass).get();
    const CValue lockid = Var(self, v_lockid).get();
    // What opens the on-laser keeps this one open: a clear lock flag holds off the
    // relock, a set unlock flag the lock; else a barrier with both would swap forever.
    const bool lockHoldsOpen = lockid > CValue(0) && block_unlock_get(lockid) == CValue(0);
    const bool unlockHoldsOpen = unlockid > CValue(0) && block_unlock_get(unlockid) == CValue(1);
    // The relock is left out for a one-way barrier, which the passage test below closes instead;
    // otherwise it would shut before the player got through.
    if (unlockid != CValue(0) && pass == CValue(0) && block_unlock_get(unlockid) == CValue(0) && !lockHoldsOpen)
        close = true;
    // With both flags set, the unlock wins and the barrier stays open.
    if (lockid != CValue(0) && block_unlock_get(lockid) == CValue(1) && !unlockHoldsOpen) close = true;
    // Closes on the far side from where objLaser opens. With v_playerpassLeft 0 and x 100, it
    // opened to a player left of 96 and closes once they are past 116; the wider margin lets them
    // get clear first. A set unlock flag keeps the passage open.
    if ((unlockid == CValue(0) || block_unlock_get(unlockid) == CValue(0)) && pass > CValue(0) &&
        laser_barrier_in_band(self)) {
        const CValue px = Global(gv_playerx).get();
        const CValue x = Builtin(self, b_x).get();
        if (Var(self, v_playerpassLeft).get() != CValue(0) ? px < x - CValue(16) : px > x + CValue(16)) close = true;
    }
    return close;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLaserOff_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_draw_self);
    frame.call(fn_scrMovePong);
    frame.call(fn_scrStageLaserPanel, spr::spr_172);
    frame.line(2);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
    } else if (frame.line(3), CloseRequest(self)) {
        frame.line(4);
        if (Builtin(self, b_sprite_index).get() == CValue(spr::spr_988)) Builtin(self, b_sprite_index) = spr::laser_off_switching_on;
        if (Builtin(self, b_sprite_index).get() == CValue(spr::laser_off_switching_on)) {
            const CValue last = Builtin(self, b_image_number).get() - CValue(1);
            if (Builtin(self, b_image_index).get() >= last) {
                frame.line(5);
                Builtin(self, b_image_speed) = 0;
                Builtin(self, b_image_index) = last;
                // v_onOffTimer isn't handed over: the new objLaser draws its own on-time in its
                // Create.
                laser_barrier_hand_over(frame, self, obj::objLaser, kLaserBarrierOnDepth,
                                        {&v_playerpass, &v_playerpassLeft, &v_unlockid, &v_lockid, &v_noCam, &v_onOff});
                frame.call(fn_scr_sfx, 74);
                const CValue unlockid = Var(self, v_unlockid).get();
                frame.call(fn_scr_debugmsg, CValue("LASBA OFF DESTROY: ") + frame.call(fn_string, unlockid) +
                                                CValue(" / ") +
                                                frame.call(fn_string, block_unlock_get(Var(self, v_lockid).get())) +
                                                CValue(" PASS: ") + frame.call(fn_string, Var(self, v_playerpass).get()));
                frame.call(fn_instance_destroy);
            }
            // Starts the animation again after a stopped game has set its speed to 0.
            Builtin(self, b_image_speed) = 1;
        }
    }
    frame.line(6);
    laser_barrier_off_label(frame, self);
}

GameEvent g_create("objLaserOff", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objLaserOff", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
