// objStageEnd: the ride of a transit room. While the ride flag (unlockid) is
// set it moves down 2 px a step, sets the camera's ride flag by direction and
// scrolls the room's background layers with a speed factor that waits 32
// steps, rises by 0.01 to 2 and falls back from 128 px above the room's
// bottom; on arrival it swaps the end flags 3 and 4, plays its sound, turns
// round and clears the ride flag. A freeze parks the speed and stops the layers.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

// Create picks the direction from the room the player came from and records the layers' own
// speeds, which Step then scales by bgSpeedo. The object moves down in either direction; upDown
// changes the camera flags, the sign of the vertical scroll and the end flags. Step runs the speed
// through wait, rise and fall, and calls Arrive when nothing is left of it. iEnd then blocks a
// second ride.
constexpr int32_t kLayers = 7;
// Slot 0 is a filler so that layers count from 1; the arrays made in Create have kLayers + 1
// entries to match, and their loops stop at 1.
const char* const kLayerNames[kLayers + 1] = {nullptr,     "bg_layer1", "bg_layer2x", "bg_layer3x",
                                              "bg_layer4x", "bg_layer5x", "bg_layerL",  "bg_layerR"};
constexpr int32_t kWait = 32;
constexpr double kTopSpeed = 2;
constexpr double kAccel = 0.01;
constexpr double kBrake = 128;

// The end flags: 3 at one end, 4 at the other.
void SetEnds(ScriptFrame& frame, int flag3, int flag4) {
    door_flag_set(frame, 4, flag4);
    door_flag_set(frame, 3, flag3);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageEnd_Create_0, self, other);
    frame.line(1);
    const CValue room = Builtin(self, b_room).get();
    Var(self, v_destination) = rm::rm_stage_ionCloud;
    if (room == CValue(rm::rm_stage_ionLiftMoon)) Var(self, v_destination) = rm::rm_stage_ionFinale;
    frame.line(2);
    // Direction and end flags go together: -1 pairs with flag 3 set and flag 4 clear, 1 with the
    // reverse. Arrive keeps the pairing when it turns the ride round.
    Var(self, v_upDown) = -1;
    Var(self, v_bgSpeedoTemp) = 0;
    Var(self, v_bgSpeedo) = 0;
    Var(self, v_unlockid) = 1;
    Var(self, v_iEnd) = 1;
    Var(self, v_iWaitTimer) = kWait;
    frame.line(3);
    const CValue previous = Global(gv_stage_prev).get();
    if (room == CValue(rm::rm_stage_ionLift)) {
        if (previous == CValue(rm::rm_stage_ionCloud)) {
            Var(self, v_upDown) = 1;
            Var(self, v_destination) = rm::rm_stage_ionFall;
            SetEnds(frame, 0, 1);
        } else {
            SetEnds(frame, 1, 0);
        }
    }
    frame.line(8);
    if (room == CValue(rm::rm_stage_ionLiftMoon)) {
        if (previous == CValue(rm::rm_stage_ionFinale)) {
            Var(self, v_upDown) = 1;
            Var(self, v_destination) = rm::rm_stage_ionTower;
            SetEnds(frame, 0, 1);
        } else {
            SetEnds(frame, 1, 0);
        }
    }
    frame.line(13);
    Var(self, v_bgLay) = frame.call(fn_array_create, kLayers + 1, 0);
    Var(self, v_bgSpeedH) = frame.call(fn_array_create, kLayers + 1, 0);
    Var(self, v_bgSpeedV) = frame.call(fn_array_create, kLayers + 1, 0);
    for (int32_t i = kLayers; i >= 1; --i) Var(self, v_bgLay)[i] = frame.call(fn_layer_get_id, kLayerNames[i]);
    for (int32_t i = kLayers; i >= 1; --i) {
        // The speeds are read before Step first writes to the layers. Scaling the live speeds
        // instead would compound the factor from step to step.
        const CValue layer = Var(self, v_bgLay)[i];
        Var(self, v_bgSpeedH)[i] = frame.call(fn_layer_get_hspeed, layer);
        Var(self, v_bgSpeedV)[i] = frame.call(fn_layer_get_vspeed, layer);
    }
}

void Arrive(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    // Taking 0.01 off repeatedly can end slightly below 0, so the speed is set to exactly 0. It
    // also keeps Step from clearing the end flags set below, which it does for a speed above 0.
    Var(self, v_bgSpeedo) = 0;
    if (Var(self, v_iEnd).get() > CValue(0)) {
        // A ride with upDown 1 began with flag 4 set; it ends with flag 3 set and upDown at -1.
        const CValue upDown = Var(self, v_upDown).get();
        if (upDown == CValue(1)) SetEnds(frame, 1, 0);
        if (upDown == CValue(-1)) SetEnds(frame, 0, 1);
        frame.call(fn_scr_sfx, 86);
        Var(self, v_upDown) = upDown * CValue(-1);
        // Step read this flag before calling here, so the object's own movement stops in the next
        // Step.
        door_flag_set(frame, Var(self, v_unlockid).get(), 0);
        Var(self, v_iEnd) = 0;
    }
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageEnd_Step_0, self, other);
    frame.line(1);
    const CValue unlockid = Var(self, v_unlockid).get();
    // The ride has one run a visit: a ride flag set again after the arrival
    // is cleared at once, and nothing moves.
    if (Var(self, v_iEnd).get() == CValue(0) && door_flag(unlockid) > CValue(0)) door_flag_set(frame, unlockid, 0);
    const bool riding = door_flag(unlockid) > CValue(0);
    const bool stopped = Global(gv_stop).get() != CValue(0);
    frame.line(2);
    if (!stopped && riding) {
        Builtin(self, b_vspeed) = 2;
        if (Var(self, v_upDown).get() == CValue(1)) {
            Global(gv_camLower) = 1;
            Global(gv_camLift) = 0;
        } else {
            Global(gv_camLift) = 1;
            Global(gv_camLower) = 0;
        }
    } else {
        Builtin(self, b_vspeed) = 0;
        Global(gv_camLift) = 0;
        Global(gv_camLower) = 0;
    }
    frame.line(10);
    if (Global(gv_loading).get() + Global(gv_stop).get() == CValue(0) && riding) {
        // A parked speed comes back in one step, without a new rise. The wait timer was refilled
        // by the freeze, so a ride parked at 1.2 holds 1.2 for 32 steps before it speeds up or
        // brakes again.
        if (Var(self, v_bgSpeedoTemp).get() != CValue(0)) {
            Var(self, v_bgSpeedo) = Var(self, v_bgSpeedoTemp).get();
            Var(self, v_bgSpeedoTemp) = 0;
        } else if (Var(self, v_iWaitTimer).get() > CValue(0)) {
            Var(self, v_iWaitTimer) -= 1;
        } else if (Builtin(self, b_y).get() < Builtin(self, b_room_height).get() - CValue(kBrake)) {
            if (Var(self, v_bgSpeedo).get() < CValue(kTopSpeed)) Var(self, v_bgSpeedo) += kAccel;
        } else if (Var(self, v_bgSpeedo).get() > CValue(0)) {
            Var(self, v_bgSpeedo) -= kAccel;
        } else {
            Arrive(frame, self);
        }
    } else {
        frame.line(25);
        // This branch also runs before the ride begins, so the countdown starts from the full 32
        // steps.
        Var(self, v_iWaitTimer) = kWait;
        // The test keeps a freeze of several steps from replacing the parked speed with the 0
        // written in its first step.
        if (Var(self, v_bgSpeedo).get() != CValue(0)) {
            Var(self, v_bgSpeedoTemp) = Var(self, v_bgSpeedo).get();
            Var(self, v_bgSpeedo) = 0;
        }
    }
    frame.line(30);
    // Neither end counts as reached while the layers are moving.
    if (Var(self, v_bgSpeedo).get() > CValue(0)) SetEnds(frame, 0, 0);
    frame.line(31);
    const CValue direction = Var(self, v_upDown).get() * CValue(-1);
    // The flag is read again because Arrive may have cleared it in this step; the layers then stop
    // at once.
    const bool scrolling = door_flag(unlockid) > CValue(0) && !stopped;
    for (int32_t i = kLayers; i >= 1; --i) {
        const CValue layer = Var(self, v_bgLay)[i];
        // A recorded speed of 3 with bgSpeedo 1.5 and upDown 1 gives -4.5. The horizontal speed
        // below is not scaled and runs without a ride too.
        frame.call(fn_layer_vspeed, layer,
                   scrolling ? Var(self, v_bgSpeedV)[i] * Var(self, v_bgSpeedo).get() * direction : CValue(0));
        frame.call(fn_layer_hspeed, layer, stopped ? CValue(0) : Var(self, v_bgSpeedH)[i]);
    }
}

GameEvent g_create("objStageEnd", EVENT_CREATE, 0, &Create);
GameEvent g_step("objStageEnd", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
