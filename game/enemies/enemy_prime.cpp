// The prime body, head and arm: three independent enemies of the core. The
// body steps in Begin Step; the head steps while drawn, turns toward the
// player at most 10 degrees a step while aggressive and leaves when out of
// view; the arm turns smoothly toward a player within its aggro range.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_removal.h"
#include "game/enemies/folder_names.h"

namespace {

// The head turns at most this far per step.
constexpr double kHeadTurn = 10;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_prime_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_prime_Step_1, self, other);
    frame.line(1);
    // Begin Step precedes the normal step of all instances, so the body has already stepped when
    // HeadStep and ArmStep run in the same frame.
    frame.call(fn_scr_enemy_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_prime_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

// --- head ----------------------------------------------------------------------------

void HeadCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyPrimeHead_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    // Looks the same as 0. HeadStep adds 360 to its target as well, and whole turns cancel out in
    // angle_difference.
    Builtin(self, b_image_angle) = 360;
    Var(self, v_iLeave) = 0;
}

void HeadStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyPrimeHead_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() == CValue(0)) {
        // Without aggro this value stands, so the head snaps back to 0 at once instead of turning
        // there in steps.
        CValue angle = 0;
        if (Var(self, v_aggro).get() > CValue(0)) {
            frame.line(3);
            // Aims 18 px above the player's y.
            const CValue target =
                frame.call(fn_point_direction, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                           Global(gv_playerx).get(), Global(gv_playery).get() - CValue(18)) +
                CValue(360);
            const CValue current = Builtin(self, b_image_angle).get();
            const CValue difference = frame.call(fn_angle_difference, current, target);
            // The difference is signed and takes the short way round. From 360 to a target of 390
            // it is -30, so the angle becomes 360 + 10 = 370. With 4 degrees left the head turns
            // just 4 and lands on the target, without swinging past it.
            angle = current - frame.call(fn_min, frame.call(fn_abs, difference), kHeadTurn) *
                                  frame.call(fn_sign, difference);
        }
        frame.line(8);
        Builtin(self, b_image_angle) = angle;
    }
    // Out of view the head has left the fight: it goes at its next live
    // draw, quietly, as nobody beat it.
    frame.line(10);
    // Checked during a stop too. The flag is not cleared once set, so a head that comes back into
    // view before its next live draw still leaves.
    if (frame.call(fn_scr_outofview).truth()) Var(self, v_iLeave) = 1;
}

void HeadDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyPrimeHead_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_iLeave).get() > CValue(0) && Global(gv_stop).get() == CValue(0)) {
        EnemyRemoveQuietly(frame, self);
        // The instance has just been destroyed, so neither the step nor the drawing may follow.
        return;
    }
    // The step comes before both drawing calls, and spr_148 is drawn before the enemy so that it
    // lies underneath.
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    frame.call(fn_draw_sprite, spr::spr_148, 0, Builtin(self, b_x).get(), Builtin(self, b_y).get());
    frame.line(3);
    frame.call(fn_scr_enemy_draw);
}

void HeadDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyPrimeHead_Destroy_0, self, other);
    frame.line(1);
    // The quiet removal in HeadDraw raises the destroy event as well, so this message does not
    // mean that the player beat the head.
    frame.call(fn_scr_debug_message, "PRIME HEAD DESTROYED");
}

// --- arm -------------------------------------------------------------------------------

void ArmCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyPrimeArm_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    frame.call(fn_scr_debug_message, "ARMS CREATED");
}

void ArmStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyPrimeArm_Step_0, self, other);
    frame.line(1);
    // Comes before the range test, so an arm out of reach of the player still takes its enemy
    // step.
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    // A distance equal to the range is already too far; the arm then keeps its last angle. Reach
    // is measured to 16 px above the player's y, the aim below to 20 px above it.
    if (!(frame.call(fn_distance_to_point, px, py - CValue(16)) < Var(self, v_aggro_range).get())) return;
    frame.line(3);
    Var(self, v_iTarget) =
        frame.call(fn_point_direction, Builtin(self, b_x).get(), Builtin(self, b_y).get(), px, py - CValue(20));
    frame.line(4);
    // lerp blends plain numbers and knows nothing of full turns, so target and current angle both
    // pass through the same scrAngleFix first.
    Var(self, v_iTarget) = frame.call(fn_scrAngleFix, Var(self, v_iTarget).get());
    Builtin(self, b_image_angle) = frame.call(fn_scrAngleFix, Builtin(self, b_image_angle).get());
    frame.line(6);
    // Covers a twentieth of the remaining gap per step: from 100 towards 140 it goes to 102, then
    // 103.9, ever slower as it gets near.
    Builtin(self, b_image_angle) =
        frame.call(fn_lerp, Builtin(self, b_image_angle).get(), Var(self, v_iTarget).get(), 0.05);
}

void ArmDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyPrimeArm_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

// The head's normal step runs before its draw in a frame, so an iLeave set by HeadStep can take
// effect in the very same frame.
struct Registrar {
    Registrar() {
        GameEvent("o_enemy_prime", EVENT_CREATE, 0, &Create);
        GameEvent("o_enemy_prime", EVENT_STEP, EVENT_STEP_BEGIN, &Step);
        GameEvent("o_enemy_prime", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
        GameEvent("objEnemyPrimeHead", EVENT_CREATE, 0, &HeadCreate);
        GameEvent("objEnemyPrimeHead", EVENT_STEP, EVENT_STEP_NORMAL, &HeadStep);
        GameEvent("objEnemyPrimeHead", EVENT_DRAW, EVENT_DRAW_NORMAL, &HeadDraw);
        GameEvent("objEnemyPrimeHead", EVENT_DESTROY, 0, &HeadDestroy);
        GameEvent("objEnemyPrimeArm", EVENT_CREATE, 0, &ArmCreate);
        GameEvent("objEnemyPrimeArm", EVENT_STEP, EVENT_STEP_NORMAL, &ArmStep);
        GameEvent("objEnemyPrimeArm", EVENT_DRAW, EVENT_DRAW_NORMAL, &ArmDraw);
    }
} g_registrar;

}  // namespace
