// objPlayerTribble: the tribble that opens a new game in the start stage. The
// steered one (iType 0) stands in for the player: it drops slowly from the
// top, lands, is walked and jumped to the clone machine's entry, where it
// starts the machine and disappears. The others only drop and land, leaving
// a landed tribble behind. On any later visit every tribble removes itself.
#include <cstdint>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

// Moves the tribble from its Begin Step event: after a start delay, Drop handles the upper part of
// the start stage and NormalMotion the rest, which for the steered one goes on to Steer and Cues.
// ReachPod then ends its life at the machine. The phases share instance fields: iDir is the
// facing, iMove the step wanted, iGround the ground test, and iSound the progress of the cues.
// Steer computes iMove late and uses it early, so part of each step's input takes effect one step
// later.
constexpr double kOrange = 4235519;
// Counted down in BeginStep while nothing is loading; until it reaches 0 the tribble isn't moved
// by Drop or NormalMotion.
constexpr int32_t kStartSteps = 60;
// Starting from rest, a gravity of 0.02 needs 250 steps to reach the speed cap of 5.
constexpr double kDropEnd = 700, kDropGravity = 0.02, kDropVspeedMax = 5, kDropDrift = 0.1;
// Both jump zone bounds are exclusive. The jump speed is negative because y grows downwards.
constexpr double kJumpZoneLeft = 642, kJumpZoneRight = 950, kJumpSpeed = -3;
constexpr double kWallReach = 9, kFirstCueX = 930, kSecondCueX = 1020;
constexpr double kLandedY = 856;
constexpr int32_t kPodStartSteps = 154;
constexpr int32_t kSlowSteps = 10;

bool Solid(ScriptFrame& frame, const CValue& x, const CValue& y) {
    return frame.call(fn_place_meeting, x, y, obj::solid_ground).truth();
}

bool Meeting(ScriptFrame& frame, ZMObjectBase* self, int32_t object) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), object).truth();
}

// Writes on a change alone, so an animation already running isn't assigned again on each step.
void SetSprite(ZMObjectBase* self, int32_t sprite) {
    if (Builtin(self, b_sprite_index).get() != CValue(sprite)) Builtin(self, b_sprite_index) = sprite;
}

// Fractions of a pixel don't add up across steps: a move of 0.3 from 100 is rounded back to 100 on
// the next call.
void RoundPosition(ScriptFrame& frame, ZMObjectBase* self) {
    Builtin(self, b_x) = frame.call(fn_round, Builtin(self, b_x).get());
    Builtin(self, b_y) = frame.call(fn_round, Builtin(self, b_y).get());
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objPlayerTribble_Create_0, self, other);
    frame.line(1);
    const CValue intro = Global(gv_playIntro).get();
    frame.line(2);
    Var(self, v_iDir) = 1;
    // Every tribble starts as the steered type; one meant only to drop must be given another iType
    // after this event.
    Var(self, v_iType) = 0;
    Var(self, v_iWait) = 0;
    Var(self, v_iMove) = 0;
    Var(self, v_iSound) = 0;
    Var(self, v_iTrigger) = 0;
    Var(self, v_iGround) = 0;
    Var(self, v_iGroundFx) = Var(self, v_iGround).get();
    Var(self, v_iStop) = 0;
    Var(self, v_iStart) = kStartSteps;
    Var(self, v_iAngle) = 0;
    // -1 means no light yet; BeginStep creates it, once the type is settled.
    Var(self, v_mylight) = -1;
    Var(self, v_landingShake) = 1;
    frame.line(16);
    if (intro != CValue(0)) {
        // One player light is enough, so further tribbles find the existing one and add none.
        if (!frame.call(fn_scrInstanceExists, obj::obj_light_player).truth())
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0,
                       obj::obj_light_player);
    } else {
        frame.call(fn_instance_destroy);
    }
}

// The slow drop from the top of the start stage, with the crash effects
// wherever the tribble passes through the crash zone.
void Drop(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(30);
    frame.call(fn_scr_sfx, snd::snd_42);
    Builtin(self, b_gravity) = kDropGravity;
    // Runs after BeginStep has picked the moving or standing sprite, so the drop sprite is the one
    // that remains.
    SetSprite(self, spr::spr_1552);
    if (Builtin(self, b_vspeed).get() > CValue(kDropVspeedMax)) Builtin(self, b_vspeed) = kDropVspeedMax;
    Builtin(self, b_hspeed) = kDropDrift;
    frame.line(36);
    // Tested on each step of the drop, so the effects repeat for as long as the overlap lasts.
    // Debris at depth 200 is drawn behind the blast at -400.
    if (Meeting(frame, self, obj::crash_zone)) {
        Global(gv_screenshake) = 1;
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        const CValue debrisX = x + frame.call(fn_irandom_range, -2, 2);
        const CValue debrisY = y + frame.call(fn_irandom_range, -2, 2);
        frame.call(fn_scr_create_depth, debrisX, debrisY, 200, obj::o_fx_parts);
        const CValue blastX = x + frame.call(fn_irandom_range, -4, 4);
        const CValue blastY = y + frame.call(fn_irandom_range, -4, 4);
        frame.call(fn_scr_create_depth, blastX, blastY, -400, obj::o_fx_explosion);
        frame.call(fn_scr_sfx, snd::snd_140);
    }
}

// Walking, turning and jumping of the steered tribble.
void Steer(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // With one or both directions held the sum is above 0; at 0 the tribble stops at once, in the
    // air as well.
    const CValue held = Global(gv_move_left).get() + Global(gv_move_right).get();
    const bool ground = Var(self, v_iGround).get() != CValue(0);
    frame.line(60);
    Builtin(self, b_image_xscale) = Var(self, v_iDir).get();
    frame.line(61);
    if (held == CValue(0)) {
        Var(self, v_iMove) = 0;
        Builtin(self, b_hspeed) = 0;
    } else if (held > CValue(0) && !Solid(frame, x + Var(self, v_iMove).get(), y)) {
        // Uses the iMove left by the previous step, giving one pixel per step; the walking code
        // further down can raise it to two.
        Builtin(self, b_hspeed) = Var(self, v_iMove).get();
    }
    frame.line(66);
    if (ground) {
        Builtin(self, b_image_angle) = 0;
        Var(self, v_iAngle) = 0;
        // iGroundFx trails iGround and is cleared in the air, so the landing sound plays once per
        // landing.
        if (Var(self, v_iGroundFx).get() == CValue(0)) {
            frame.call(fn_scr_sfx, snd::snd_138);
            Var(self, v_iGroundFx) = Var(self, v_iGround).get();
        }
        if (held > CValue(0)) {
            frame.call(fn_scr_sfx, snd::snd_140);
            // Set by a jump and cleared on the first grounded step with a direction held.
            if (Var(self, v_iStop).get() > CValue(0)) {
                Builtin(self, b_hspeed) = 0;
                Var(self, v_iStop) = 0;
            }
        }
    } else {
        const CValue vspeed = Builtin(self, b_vspeed).get();
        // At a vspeed of exactly 0 neither line applies and the last tilt target is kept.
        if (vspeed > CValue(0)) Var(self, v_iAngle) = -20;
        if (vspeed < CValue(0)) Var(self, v_iAngle) = 20;
        // Closes 2 percent of the gap per step: from 0 towards 20 it goes to 0.4, then to about
        // 0.79.
        Builtin(self, b_image_angle) = frame.call(fn_lerp, Builtin(self, b_image_angle).get(), Var(self, v_iAngle).get(), 0.02);
        Var(self, v_iGroundFx) = Var(self, v_iGround).get();
    }
    frame.line(82);
    bool canJump = true;
    const bool wallL = Solid(frame, x - CValue(kWallReach), y);
    const bool wallR = Solid(frame, x + CValue(kWallReach), y);
    const bool inJumpZone = x > CValue(kJumpZoneLeft) && x < CValue(kJumpZoneRight);
    // The zone limits jumping in the start stage alone; in another room the walls and the ground
    // test decide.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionStart) && !inJumpZone) canJump = false;
    if (wallL || wallR) canJump = false;
    if (Global(gv_move_jump).get() > CValue(0) && canJump && Var(self, v_iGround).get() > CValue(0)) {
        Builtin(self, b_vspeed) = kJumpSpeed;
        frame.call(fn_scr_sfx, snd::snd_139);
        Var(self, v_iStop) = 1;
    }
    frame.line(93);
    if (Global(gv_move_left).get() > CValue(0)) {
        // A press against the current facing only turns the tribble; iMove follows on the next
        // step. Walking right and pressing left gives iDir -1 first, and iMove -1 one step later.
        if (Var(self, v_iDir).get() != CValue(-1)) Var(self, v_iDir) = -1;
        else Var(self, v_iMove) = wallL ? CValue(0) : Var(self, v_iDir).get();
    }
    if (Global(gv_move_right).get() > CValue(0)) {
        if (Var(self, v_iDir).get() != CValue(1)) Var(self, v_iDir) = 1;
        else Var(self, v_iMove) = wallR ? CValue(0) : Var(self, v_iDir).get();
    }
    frame.line(103);
    // While iWait runs, the speed stays at the one pixel set above. AnimationEnd refills it, so
    // the walk alternates between slow and fast stretches.
    if (Var(self, v_iWait).get() > CValue(0)) {
        Var(self, v_iWait) -= 1;
    } else if (Var(self, v_iMove).get() != CValue(0)) {
        const CValue move = Var(self, v_iMove).get();
        const bool wallAhead = Solid(frame, x + CValue(4) * move, y);
        if (Var(self, v_iGround).get() > CValue(0)) {
            // Leaves the speed alone with a wall four pixels ahead or inside the entry zone;
            // otherwise an iMove of -1 becomes an hspeed of -2.
            if (!wallAhead && !Meeting(frame, self, obj::clone_machine_entry_zone))
                Builtin(self, b_hspeed) = frame.call(fn_round, CValue(2) * move);
        } else if (wallAhead) {
            Builtin(self, b_hspeed) = 0;
        }
    }
}

// The two cue sounds on the way to the clone machine, each once.
void Cues(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const bool ground = Var(self, v_iGround).get() > CValue(0);
    frame.line(115);
    // iSound runs 0, 1, 2, 3, 4: odd values request a sound, even ones are resting states. A
    // landed tribble in the way triggers the first cue before x passes 930.
    if (x > CValue(kFirstCueX) || Meeting(frame, self, obj::objTribbleDown)) {
        if (Var(self, v_iSound).get() == CValue(0)) {
            // Cues runs after Steer, so this zero isn't overwritten by the walking speed and halts
            // the tribble for the step.
            if (ground) Builtin(self, b_hspeed) = 0;
            Var(self, v_iSound) = 1;
        }
    }
    // Needs state 2, so the second cue can't come before the first. Even from beyond 1020 the
    // first sounds in one step and the second in the next.
    if (x > CValue(kSecondCueX) && Var(self, v_iSound).get() == CValue(2)) {
        if (ground) Builtin(self, b_hspeed) = 0;
        Var(self, v_iSound) = 3;
    }
    frame.line(124);
    const CValue sound = Var(self, v_iSound).get();
    if (sound == CValue(1)) {
        frame.call(fn_scr_sfx, snd::snd_137);
        Var(self, v_iSound) = 2;
    } else if (sound == CValue(3)) {
        frame.call(fn_scr_sfx, snd::snd_138);
        Var(self, v_iSound) = 4;
    }
}

// Falling and landing; a tribble that only drops becomes a landed tribble.
void NormalMotion(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    frame.call(fn_scr_move_gravity);
    frame.line(41);
    // Probed after the gravity script has run, one pixel below, so that resting on the ground
    // counts as well as overlapping it.
    Var(self, v_iGround) =
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(1), obj::solid_ground).truth()
            ? 1
            : 0;
    frame.line(42);
    // landingShake starts at 1 and is never set again, so later landings after jumps don't shake
    // the screen.
    if (Var(self, v_iGround).get() > CValue(0) && Var(self, v_landingShake).get() > CValue(0)) {
        Global(gv_screenshake) = 1;
        Global(gv_stage_flash) = 0.2;
        Var(self, v_landingShake) = 0;
    }
    frame.line(47);
    if (Var(self, v_iType).get() != CValue(0)) {
        Builtin(self, b_hspeed) = 0;
        if (Var(self, v_iGround).get() > CValue(0)) {
            const CValue x = Builtin(self, b_x).get();
            frame.call(fn_instance_create_depth, x, Builtin(self, b_y).get(), -2300, obj::o_fx_explosion);
            // The landed tribble is placed at a fixed height, whatever y the falling one stopped
            // at.
            frame.call(fn_instance_create_depth, x, kLandedY, 2000, obj::objTribbleDown);
            frame.call(fn_instance_destroy);
        }
        // Applies in the air too: a tribble of this kind must not reach the steering or cue code.
        return;
    }
    Steer(frame, self);
    Cues(frame, self);
}

// At the clone machine's entry the steered tribble starts the machine and goes.
void ReachPod(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(140);
    if (!Meeting(frame, self, obj::clone_machine_entry_zone)) return;
    // The trigger and existence tests guard only the start of the machine; the sound and removal
    // below happen even when no machine is present.
    if (Var(self, v_iTrigger).get() == CValue(0) && frame.call(fn_instance_exists, obj::objStoryClone).truth()) {
        for (ZMObjectBase* pod : frame.with(obj::objStoryClone)) {
            Builtin(pod, b_sprite_index) = spr::clone_machine_cloning;
            Builtin(pod, b_image_index) = 0;
            Builtin(pod, b_image_speed) = 1;
            // In GameMaker an alarm counts down once per step, so the machine's alarm 0 is due
            // after 154 steps.
            Builtin(pod, b_alarm, 0) = kPodStartSteps;
        }
        Var(self, v_iTrigger) = 1;
    }
    frame.call(fn_scr_sfx, snd::snd_141);
    frame.call(fn_instance_destroy);
}

void BeginStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objPlayerTribble_Step_1, self, other);
    frame.line(1);
    RoundPosition(frame, self);
    const bool steered = Var(self, v_iType).get() == CValue(0);
    frame.line(4);
    if (steered) {
        // Created on the first Begin Step rather than in Create, where iType is still 0 for all
        // tribbles. After that the same light follows the position.
        if (Var(self, v_mylight).get() == CValue(-1))
            Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(),
                                              Builtin(self, b_y).get(), 1, kOrange);
        else
            frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(),
                       Builtin(self, b_y).get(), 1, 1, 0, 1, 1);
    }
    frame.line(10);
    if (Var(self, v_iStart).get() > CValue(0)) {
        // The step that brings this to 0 still doesn't move the tribble; motion begins on the next
        // one.
        if (Global(gv_loading).get() == CValue(0) && Var(self, v_iStart).get() > CValue(0)) Var(self, v_iStart) -= 1;
    } else {
        frame.line(14);
        Global(gv_glitch) = 10;
        frame.line(15);
        const bool moving = Builtin(self, b_hspeed).get() != CValue(0) || Builtin(self, b_vspeed).get() != CValue(0);
        SetSprite(self, moving ? spr::tribble_moving : spr::tribble_standing);
        frame.line(18);
        // A y of 700 still belongs to the drop and 701 to normal motion; in other rooms normal
        // motion applies at any height.
        if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionStart) && Builtin(self, b_y).get() <= CValue(kDropEnd))
            Drop(frame, self);
        else
            NormalMotion(frame, self);
    }
    frame.line(130);
    // Rounds again after the motion code, so the entry test and the published player position use
    // whole pixels.
    RoundPosition(frame, self);
    if (steered) {
        ReachPod(frame, self);
        frame.line(150);
        // Publishes the steered tribble as the player's position; the others skip this, or they
        // would overwrite it.
        Global(gv_playerx) = Builtin(self, b_x).get();
        Global(gv_playery) = Builtin(self, b_y).get();
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objPlayerTribble_Other_7, self, other);
    frame.line(1);
    Var(self, v_iWait) = kSlowSteps;
    Builtin(self, b_image_index) = 0;
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objPlayerTribble_Destroy_0, self, other);
    frame.line(1);
    // Matches the condition in BeginStep: tribbles of another type never create a light there, so
    // they have none to release.
    if (Var(self, v_iType).get() == CValue(0)) frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

GameEvent g_create("objPlayerTribble", EVENT_CREATE, 0, &Create);
// Begin Step runs ahead of the normal Step events, so objects reading the player position there
// get this step's value.
GameEvent g_beginStep("objPlayerTribble", EVENT_STEP, EVENT_STEP_BEGIN, &BeginStep);
GameEvent g_animationEnd("objPlayerTribble", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_destroy("objPlayerTribble", EVENT_DESTROY, 0, &Destroy);

}  // namespace
