// objLaser: a switchable laser barrier, switched on: a terrain block between
// two end panels. Every 20 frames it decides whether to open (one-way passage,
// the special rooms' flags, its cycle, unlock, level and lock); it then plays
// its switch-off animation and hands over to an objLaserOff. Made by a
// hand-over late in a room, it kills the enemy standing in it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/hazards/folder_names.h"
#include "game/stage/hazards/laser_barrier.h"

namespace {

// Rooms in which flag 1 or 2 opens every on-laser for good.
bool SpecialRoom(const CValue& room) {
    for (int32_t r : {103, 130, 129, 127, 125})
        if (room == CValue(r)) return true;
    return false;
}
// The room in which flag 4 removes every on-laser.
constexpr int32_t kRemovalRoom = 80;

// The zeros here mean "not used": a barrier with no lock, unlock, level, cycle or passage set
// finds no reason to open in Alarm0, apart from the special rooms' flags.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLaser_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_lockid) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_lvlReq) = 0;
    Var(self, v_onOff) = 0;
    // The timer counts down in Draw even when v_onOff is 0, but Alarm0 heeds it only when v_onOff
    // is above 0.
    Var(self, v_onOffTimer) = frame.call(fn_irandom_range, 120, 240);
    Var(self, v_noCam) = 0;
    Builtin(self, b_alarm, 0) = kLaserBarrierPeriod;
    frame.line(3);
    frame.call(fn_scr_roundpos);
    frame.line(4);
    Var(self, v_playerpass) = 0;
    Var(self, v_playerpassLeft) = 0;
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 255);
    frame.line(5);
    Var(self, v_move) = 0;
    Var(self, v_water) = 0;
    Var(self, v_cMon) = 0;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_xMove) = 0;
    Var(self, v_xMoveSet) = 0;
    Var(self, v_yMove) = 0;
    Var(self, v_yMoveSet) = 0;
    frame.line(6);
    frame.call(fn_scrScanInit);
    frame.call(fn_scrCollisionKill);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLaser_Draw_0, self, other);
    frame.line(1);
    // Relies on gv_stop being 0 or 1, giving speed 1 or 0.
    Builtin(self, b_image_speed) = CValue(1) - Global(gv_stop).get();
    frame.line(2);
    frame.call(fn_scrScanStep);
    frame.call(fn_scr_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(3);
    // Player contact makes the cycle run four times as fast. A step of 4 can overshoot, for
    // example from 2 to -2; the next frame's else branch brings it back to exactly 0, the value
    // Alarm0 tests for.
    if (Var(self, v_onOffTimer).get() > CValue(0)) {
        CValue step = 1;
        if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
            step = 4;
            frame.call(fn_scr_sfx, 100);
        }
        Var(self, v_onOffTimer) -= step;
    } else {
        Var(self, v_onOffTimer) = 0;
    }
    frame.line(4);
    const CValue last = Builtin(self, b_image_number).get() - CValue(1);
    // Holds the last image so that the animation can't wrap round, and must come after the speed
    // was set above, which would restart it. v_cMon tells Alarm0 that the animation is done, and
    // the alarm of 1 saves waiting out the rest of the period.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::laser_on_switching_off) && Builtin(self, b_image_index).get() >= last) {
        Builtin(self, b_image_speed) = 0;
        Builtin(self, b_image_index) = last;
        Var(self, v_cMon) = 1;
        Builtin(self, b_alarm, 0) = 1;
    }
    frame.line(5);
    frame.call(fn_scrMovePong);
    frame.line(6);
    frame.call(fn_scrStageLaserPanel, spr::spr_248);
    frame.line(7);
    laser_barrier_on_label(frame, self);
}

// Gathers the reasons to open, any one of which is enough. Opening takes at least two passes: the
// first swaps the sprite, and a later one, once Draw has set v_cMon, hands over. The reasons are
// worked out afresh each time, so one must still hold at the hand-over.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLaser_Alarm_0, self, other);
    frame.line(1);
    laser_barrier_flicker(frame, self, Var(self, v_mylight).get());
    frame.line(2);
    bool open = false;
    bool special = false;
    const CValue x = Builtin(self, b_x).get();
    frame.line(3);
    if (Var(self, v_playerpass).get() > CValue(0) && laser_barrier_in_band(self)) {
        const CValue px = Global(gv_playerx).get();
        // With v_playerpassLeft 0 the barrier opens to a player on its left, otherwise to one on
        // its right. At x 100 the left side opens from below 96, the right side from above 104.
        if (Var(self, v_playerpassLeft).get() == CValue(0) ? px < x - CValue(4) : px > x + CValue(4)) open = true;
    }
    frame.line(4);
    const CValue room = Builtin(self, b_room).get();
    // Kept apart from open because it also picks the shorter hand-over list below, without
    // v_unlockid and v_lockid. The objLaserOff then has neither flag to close it.
    if (SpecialRoom(room) && (block_unlock_get(1) > CValue(0) || block_unlock_get(2) > CValue(0))) special = true;
    frame.line(5);
    if (Var(self, v_onOff).get() > CValue(0) && Var(self, v_onOffTimer).get() == CValue(0)) open = true;
    frame.line(6);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (special || (unlockid > CValue(0) && block_unlock_get(unlockid) == CValue(1))) open = true;
    frame.line(7);
    const CValue lvlReq = Var(self, v_lvlReq).get();
    if (lvlReq != CValue(0) && Global(gv_player_level).get() >= lvlReq) open = true;
    frame.line(8);
    const CValue lockid = Var(self, v_lockid).get();
    // The lock works the other way round from the unlock: a flag of 0 opens. A set lock flag is no
    // veto, though; another reason can still open the barrier.
    if (lockid > CValue(0) && block_unlock_get(lockid) == CValue(0)) open = true;
    frame.line(9);
    if (open) {
        // Swaps from the resting sprite alone, so later passes don't start the animation again.
        if (Builtin(self, b_sprite_index).get() == CValue(spr::spr_876)) Builtin(self, b_sprite_index) = spr::laser_on_switching_off;
        if (Var(self, v_cMon).get() > CValue(0)) {
            frame.line(10);
            frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
            // The passing side goes over too, so that a laser passed to the
            // left closes behind the player, not in front of them.
            const CValue off = special ? laser_barrier_hand_over(frame, self, obj::objLaserOff, kLaserBarrierOffDepth,
                                                                 {&v_playerpass, &v_playerpassLeft, &v_noCam, &v_onOff})
                                       : laser_barrier_hand_over(frame, self, obj::objLaserOff, kLaserBarrierOffDepth,
                                                                 {&v_playerpass, &v_playerpassLeft, &v_unlockid,
                                                                  &v_lockid, &v_noCam, &v_onOff});
            // Create in objLaserOff zeroes the movement and takes its own position as v_xx and
            // v_yy. Overwriting these keeps the barrier's old base point, even when it has moved
            // away from it.
            const CValue motion[] = {Var(self, v_xMove).get(),    Var(self, v_yMove).get(), Var(self, v_xMoveSet).get(),
                                     Var(self, v_yMoveSet).get(), Var(self, v_xx).get(),    Var(self, v_yy).get()};
            for (ZMObjectBase* it : frame.with(off)) {
                Var(it, v_xMove) = motion[0];
                Var(it, v_yMove) = motion[1];
                Var(it, v_xMoveSet) = motion[2];
                Var(it, v_yMoveSet) = motion[3];
                Var(it, v_xx) = motion[4];
                Var(it, v_yy) = motion[5];
            }
            frame.line(11);
            // Either v_noCam or a running cycle suppresses the camera call, so a barrier that
            // opens again and again doesn't trigger it every time.
            if (Var(self, v_noCam).get() + Var(self, v_onOff).get() == CValue(0)) frame.call(fn_scr_camove);
            frame.call(fn_instance_destroy);
        }
    }
    frame.line(12);
    // Checked whether or not open is set, and without a hand-over: no objLaserOff takes the
    // barrier's place.
    if (room == CValue(kRemovalRoom) && block_unlock_get(4) > CValue(0)) {
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
    }
    frame.line(13);
    // An alarm fires once, so without this the barrier would stop deciding.
    Builtin(self, b_alarm, 0) = kLaserBarrierPeriod;
}

GameEvent g_create("objLaser", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objLaser", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("objLaser", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
