// objStageAlgen: a water plant swaying around its home point in small eased
// hops; it animates twice as fast while the player touches it and flashes
// on the first dash through it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Holds a fixed home point and a random offset per axis; Step adds them up and eases the plant
// towards the sum, drawing a new offset and easing rate on arrival. Two flags choose the axis,
// sideways by default. Contact with the player changes the animation speed, and a dash sets v_hit
// before Draw runs the hit effect script.
constexpr double kSway = 4;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageAlgen_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    Var(self, v_enableWiggleY) = 0;
    Var(self, v_enableWiggleX) = 1;
    Var(self, v_xWiggle) = frame.call(fn_irandom_range, -kSway, kSway);
    Var(self, v_yWiggle) = frame.call(fn_irandom_range, -kSway, kSway);
    // The share of the remaining gap closed per step, so hops start quickly and slow down near the
    // target.
    Var(self, v_xLerpSpeed) = frame.call(fn_random_range, 0.02, 0.1);
    Var(self, v_yLerpSpeed) = frame.call(fn_random_range, 0.02, 0.1);
}

// Eases one axis towards its sway target, or draws the next hop once there.
void Sway(ScriptFrame& frame, ZMObjectBase* self, const BuiltinName& axis, const CValue& target,
          const GameVariable& wiggle, const GameVariable& lerpSpeed) {
    const CValue now = Builtin(self, axis).get();
    // Positions are compared in tenths of a pixel because easing closes in on a target without
    // landing on it. Coming from above, 103.09 counts as having reached 103.
    if (frame.call(fn_floor, now * CValue(10)) != frame.call(fn_floor, target * CValue(10))) {
        Builtin(self, axis) = frame.call(fn_lerp, now, target, Var(self, lerpSpeed).get());
        return;
    }
    // The target in use was worked out before this call, so the new offset first counts on the
    // next step.
    Var(self, wiggle) = frame.call(fn_irandom_range, -kSway, kSway);
    Var(self, lerpSpeed) = frame.call(fn_random_range, 0.02, 0.1);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageAlgen_Step_0, self, other);
    frame.line(1);
    // Measured from home and not from the current position, so hops cannot add up and carry the
    // plant away: it stays within 4 px.
    const CValue sx = Var(self, v_xx).get() + Var(self, v_xWiggle).get();
    const CValue sy = Var(self, v_yy).get() + Var(self, v_yWiggle).get();
    frame.line(2);
    const CValue angle = Builtin(self, b_image_angle).get();
    // A plant turned on its side sways along y instead. Only these two exact angles switch the
    // axis.
    if (angle == CValue(90) || angle == CValue(270)) {
        Var(self, v_enableWiggleX) = 0;
        Var(self, v_enableWiggleY) = 1;
    }
    frame.line(3);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        // Returning before the sway code holds the position as well as the animation.
        return;
    }
    frame.line(4);
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
        // Contact alone only doubles the animation speed; v_hit also needs a dash on the same
        // step, and is set only while it is still 0.
        if (Var(self, v_hit).get() == CValue(0) && Global(gv_player_dash).get() > CValue(0)) Var(self, v_hit) = 1;
        Builtin(self, b_image_speed) = 2;
    } else {
        Builtin(self, b_image_speed) = 1;
    }
    frame.line(5);
    if (Var(self, v_enableWiggleX).get() > CValue(0)) Sway(frame, self, b_x, sx, v_xWiggle, v_xLerpSpeed);
    frame.line(6);
    if (Var(self, v_enableWiggleY).get() > CValue(0)) Sway(frame, self, b_y, sy, v_yWiggle, v_yLerpSpeed);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageAlgen_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("objStageAlgen", EVENT_CREATE, 0, &Create);
GameEvent g_step("objStageAlgen", EVENT_STEP, 0, &Step);
GameEvent g_draw("objStageAlgen", EVENT_DRAW, 0, &Draw);

}  // namespace
