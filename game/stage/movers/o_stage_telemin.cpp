// o_stage_telemin: a local teleporter. Holding up on it for 60 frames puts
// the player onto the local teleporter nearest to its target point. It can
// be locked by an unlock flag (then rises 32 px once unlocked), rests sunk in
// the Drone Arena and the Sky Transit until released, and with the target
// hack skill sends a marker towards its target.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Nearly all the work happens in Draw. It lets SpecialRooms shift the gate for two particular
// rooms and then, if v_oov is 0, runs InView, which draws the gate and passes control to Charge
// and Marker. v_hold links the parts: Charge counts it up or clears it, InView picks the animation
// speed from it, and Draw winds v_iimage forward or back by it. Alarm0 refreshes v_oov in the
// background. Vertical movement is measured against v_yy, the height recorded at creation.
constexpr double kHoldFrames = 60;
// The skill that shows where a local teleporter leads.
constexpr int kTargetHack = 47;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_telemin_Create_0, self, other);
    frame.line(1);
    Var(self, v_showcd) = 6;
    Var(self, v_hold) = 0;
    Var(self, v_unlockid) = 0;
    // This must come before v_xx and v_yy are stored below, so that the recorded home position
    // includes whatever it does to x and y.
    frame.call(fn_scr_roundpos);
    // A target whose coordinates add up to 0 counts as unset in Charge, so the gate cannot charge
    // until other values are put here.
    Var(self, v_tary) = 0;
    Var(self, v_tarx) = 0;
    frame.line(2);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 16776960);
    Var(self, v_ispeed) = 0;
    Var(self, v_iimage) = 0;
    // This copies the value 0 once, so built-in animation stays off. Later changes to v_ispeed do
    // not reach image_speed; Draw advances v_iimage by hand instead.
    Builtin(self, b_image_speed) = Var(self, v_ispeed).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_hidden) = 0;
    Var(self, v_rEnd) = 0;
    Var(self, v_oov) = 0;
    Builtin(self, b_alarm, 0) = 5;
    frame.line(3);
    frame.call(fn_scrScanInit);
}

// Re-arms itself, so v_oov is renewed at intervals of 5 steps and can be a few steps old when Draw
// reads it. While it is nonzero InView is skipped, which leaves v_hold at its last value.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_telemin_Alarm_0, self, other);
    frame.line(1);
    Var(self, v_oov) = frame.call(fn_scr_outofview);
    Builtin(self, b_alarm, 0) = 5;
}

// Moves the teleporter 1 px up while above `top`, or down while below `bottom`.
void Sink(ZMObjectBase* self, bool down, const CValue& limit) {
    // There is one limit for each direction, and a gate already at or past it stays put. Sinking
    // from y 100 to a limit of 148 takes 48 calls.
    const CValue y = Builtin(self, b_y).get();
    if (down && y < limit) Builtin(self, b_y) = y + CValue(1);
    if (!down && y > limit) Builtin(self, b_y) = y - CValue(1);
}

// Runs before the view test in Draw, so the gate keeps moving while off screen.
void SpecialRooms(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue room = Builtin(self, b_room).get();
    const CValue yy = Var(self, v_yy).get();
    frame.line(10);
    if (room == CValue(rm::rm_stage_arena) && Builtin(self, b_image_yscale).get() == CValue(1)) {
        // Both conditions must clear before the gate rises: no enemy_parent instance left and
        // gv_arena at 10 or more. With v_yy at 200 it rests at 248 until then and returns to 200
        // afterwards.
        const bool sunk = frame.call(fn_instance_exists, obj::enemy_parent).truth() || Global(gv_arena).get() < CValue(10);
        Sink(self, sunk, sunk ? yy + CValue(48) : yy);
    }
    frame.line(11);
    const CValue light = Var(self, v_mylight).get();
    if (frame.call(fn_instance_exists, light).truth() &&
        (Builtin(self, b_x).get() != Var(self, v_xx).get() || Builtin(self, b_y).get() != yy))
        frame.call(fn_scr_light_step, light, Builtin(self, b_x).get(), Builtin(self, b_y).get());
    frame.line(12);
    if (room == CValue(rm::rm_stage_ionLift)) {
        // v_rEnd is a latch. Once the gate has been within 128 px of objStageEnd it keeps rising
        // to v_yy, even if that distance grows again.
        if (frame.call(fn_distance_to_object, obj::objStageEnd) < CValue(128)) Var(self, v_rEnd) = 1;
        if (Global(gv_stop).get() + Global(gv_loading).get() == CValue(0)) {
            const bool up = Var(self, v_rEnd).get() != CValue(0);
            Sink(self, !up, up ? yy : yy + CValue(32));
        }
    }
}

// The jump to the teleporter nearest the target point, run for the player.
void Teleport(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue target =
        frame.call(fn_instance_nearest, Var(self, v_tarx).get(), Var(self, v_tary).get(), obj::o_stage_telemin);
    ZMObjectBase* to = nullptr;
    // Walking the selection turns the instance reference into a pointer; an empty selection leaves
    // it null and the jump is dropped.
    for (ZMObjectBase* it : frame.with(target)) to = it;
    if (to == nullptr) return;
    // A gate flipped by scale or turned by 180 degrees takes the player 16 px below its origin:
    // with ty at 200 the player lands at 216, against 200 for an upright gate.
    const bool hanging = Builtin(to, b_image_yscale).get() < CValue(0) || Builtin(to, b_image_angle).get() == CValue(180);
    const CValue offset = hanging ? 16 : 0;
    const CValue tx = Builtin(to, b_x).get();
    const CValue ty = Builtin(to, b_y).get();
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_arena)) door_flag_set(frame, 1, 0);
    for (ZMObjectBase* player : frame.with(obj::o_player)) {
        Builtin(player, b_x) = tx;
        Builtin(player, b_y) = ty + offset;
        frame.call(fn_scr_sfx, 80);
    }
}

// v_hold goes from 0 to 60 over 60 successful calls, and the next one teleports. Releasing up,
// stepping off, opening a screen or a locked gate sets it back to 0, so a partial hold is not
// kept.
void Charge(ScriptFrame& frame, ZMObjectBase* self, bool onIt, bool unlocked) {
    frame.line(30);
    // With flags of 0 or 1 the sum passes 1 when both are set, giving a second way to ask besides
    // gv_move_up.
    const bool up = Global(gv_underwater).get() + Global(gv_look_up).get() > CValue(1);
    const bool asked = Global(gv_move_up).get() + CValue(up ? 1 : 0) > CValue(0);
    if (!(asked && Global(gv_inventory).get() == CValue(0) && Global(gv_pause).get() == CValue(0) &&
          Builtin(self, b_image_yscale).get() == CValue(1) && unlocked)) {
        Var(self, v_hold) = 0;
        return;
    }
    if (Var(self, v_tarx).get() + Var(self, v_tary).get() == CValue(0) || !onIt)
        Var(self, v_hold) = 0;
    else if (Var(self, v_hold).get() < CValue(kHoldFrames))
        Var(self, v_hold) += 1;
    else
        Teleport(frame, self);
}

void Marker(ScriptFrame& frame, ZMObjectBase* self) {
    if (!(Global(gv_player_shield).get() > CValue(0) &&
          Global(gv_scorecap).get() + Global(gv_pause).get() + Global(gv_inventory).get() == CValue(0) &&
          frame.call(fn_scr_skill_active, kTargetHack) > CValue(0)))
        return;
    // The countdown advances just on calls that pass the test above. After a marker it restarts
    // from room_speed, so at 60 there are 60 waiting calls before the next marker.
    if (Var(self, v_showcd).get() > CValue(0)) {
        Var(self, v_showcd) -= 1;
        return;
    }
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue marker = frame.call(fn_scr_create_depth, x, y - CValue(16), 0, obj::o_fx_showdir);
    if (frame.call(fn_instance_exists, marker).truth()) {
        Var(self, v_myPan) = frame.call(fn_point_direction, x, y, Var(self, v_tarx).get(), Var(self, v_tary).get());
        // The angle is read into a local first, because the loop below writes to the marker and
        // not to the gate.
        const CValue pan = Var(self, v_myPan).get();
        for (ZMObjectBase* it : frame.with(marker)) {
            Builtin(it, b_direction) = pan;
            Builtin(it, b_speed) = 4;
        }
    }
    Var(self, v_showcd) = Builtin(self, b_room_speed).get();
}

void InView(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue unlockid = Var(self, v_unlockid).get();
    // An unlockid of 0 means the gate has no lock; any other value needs its flag above 0.
    const bool unlocked = unlockid == CValue(0) || door_flag(unlockid) > CValue(0);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(20);
    if (Var(self, v_hidden).get() == CValue(0)) frame.call(fn_draw_self);
    const bool onIt = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    frame.line(21);
    // The prompt gives way once up is pressed, and is left out where solid ground 32 px above
    // would lie behind it.
    if (onIt && Global(gv_move_up).get() == CValue(0) &&
        !frame.call(fn_place_meeting, x, y - CValue(32), obj::solid_ground).truth())
        frame.call(fn_draw_sprite, spr::spr_293, Builtin(self, b_image_index).get(), x, y - CValue(32));
    Charge(frame, self, onIt, unlocked);
    frame.line(40);
    // Must follow Charge, so that the speed and the sound reflect this frame's v_hold.
    if (Var(self, v_hold).get() != CValue(0)) {
        Var(self, v_ispeed) = 0.1;
        frame.call(fn_scr_sfx, 42);
    } else {
        Var(self, v_ispeed) = 0;
    }
    frame.line(41);
    Marker(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_telemin_Draw_0, self, other);
    SpecialRooms(frame, self);
    if (Var(self, v_oov).get() == CValue(0)) InView(frame, self);
    frame.line(50);
    const CValue unlockid = Var(self, v_unlockid).get();
    // Gates with a lock climb 1 px per draw after unlocking and stop 32 px above v_yy: from 300 to
    // 268.
    if (unlockid != CValue(0) && door_flag(unlockid) > CValue(0) &&
        Builtin(self, b_y).get() > Var(self, v_yy).get() - CValue(32))
        Builtin(self, b_y) = Builtin(self, b_y).get() - CValue(1);
    frame.line(51);
    if (Global(gv_zdebug).get() > CValue(0)) {
        frame.call(fn_draw_set_colour, 16777215);
        frame.call(fn_draw_line, Builtin(self, b_x).get(), Builtin(self, b_y).get(), Var(self, v_tarx).get(),
                   Var(self, v_tary).get());
    }
    frame.line(52);
    if (Global(gv_stop).get() == CValue(0)) {
        const CValue image = Var(self, v_iimage).get();
        // While held, the image gains 0.1 per frame and wraps to 0 after reaching 4, about 40
        // frames a cycle. After release it falls by 0.05 per frame, half as fast, until it is back
        // at 0.
        if (Var(self, v_hold).get() != CValue(0))
            Var(self, v_iimage) = image < CValue(4) ? image + Var(self, v_ispeed).get() : CValue(0);
        else
            Var(self, v_iimage) = image > CValue(0) ? image - CValue(0.05) : CValue(0);
        Builtin(self, b_image_index) = frame.call(fn_floor, Var(self, v_iimage).get());
    }
    frame.line(53);
    frame.call(fn_scrScanStep);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_telemin", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_telemin", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("o_stage_telemin", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
