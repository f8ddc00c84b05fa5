// scr_bullet_special(): the kinds' own behaviour inside a shot's step (self):
// the grenade falls, the homing shot locks on to the enemy nearest ahead of it
// and steers towards it, the bouncing shot reflects off solids, and melee-class
// shots follow the free aim.
#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

// Value of gv_aimDir that means no free aim; it lies outside the 0 to 360 range of real angles.
constexpr double kNoAim = 990;
constexpr double kTopSpeed = 8;
constexpr double kFloorSpeed = 1;
constexpr double kSpeedChange = 0.02;
constexpr double kSharpTurn = 12;
constexpr double kSteering = 0.2;
constexpr double kViewMargin = 72;

// Called from the middle of scr_bullet_step, before its contact tests, so changes to speed,
// v_iAngle or v_iDestroy made here count in the same step.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_bullet_special, self, other, argc, args);
    const CValue object = Builtin(self, b_object_index).get();
    frame.line(1);
    if (object == CValue(obj::o_bullet_grenade)) Builtin(self, b_gravity) = 0.07;

    frame.line(3);
    if (object == CValue(obj::o_bullet_homing)) {
        const CValue target = Var(self, v_nTarget).get();
        if (target != CValue(0)) {
            // The target may have gone since the last step, so the handle is checked again before
            // its instance is read.
            const bool alive = target > CValue(0) && frame.call(fn_instance_exists, target).truth();
            ZMObjectBase* locked = alive ? Instance_Find(target.toInt()) : nullptr;
            if (locked) {
                frame.line(7);
                const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
                // The course leads to a point 4 pixels above the target's origin, as y grows
                // downwards.
                const CValue course = frame.call(fn_point_direction, x, y, Builtin(locked, b_x).get(),
                                                 Builtin(locked, b_y).get() - CValue(4));
                // angle_difference gives the signed shorter turn: from 350 to a course of 10 it is
                // 20, not -340.
                const CValue difference = frame.call(fn_angle_difference, course, Var(self, v_iAngle).get());
                // A turn of 12 degrees or more slows the shot to tighten its curve; a smaller one
                // lets it speed up again.
                if (frame.call(fn_abs, difference) >= CValue(kSharpTurn)) {
                    if (Builtin(self, b_speed).get() > CValue(kFloorSpeed)) Builtin(self, b_speed) -= kSpeedChange;
                } else if (Builtin(self, b_speed).get() < CValue(kTopSpeed)) {
                    Builtin(self, b_speed) += kSpeedChange;
                }
                frame.line(14);
                // A fifth of the remaining turn is made each step: 20 degrees turns by 4, then 16
                // by 3.2, so the course closes in smoothly.
                Var(self, v_iAngle) += difference * CValue(kSteering);
                // A mirrored shot is converted once to an unmirrored one facing the other way;
                // resetting the scale stops the half turn from repeating.
                if (Builtin(self, b_image_xscale).get() == CValue(-1)) {
                    Var(self, v_iAngle) -= 180;
                    Builtin(self, b_image_xscale) = 1;
                }
            } else if (target > CValue(0)) {
                frame.line(20);
                // v_nTarget keeps the dead handle, so the search below is skipped and the shot
                // ends instead of choosing a new enemy.
                Var(self, v_iDestroy) = 1;
            }
        }
        frame.line(23);
        // A target found here is first steered towards on the next call, because the steering
        // block has already been passed.
        if (Var(self, v_nTarget).get() == CValue(0) && frame.call(fn_instance_exists, obj::enemy_parent).truth()) {
            // The search starts 16 pixels above the shot and is shifted by 32 times gv_look_dir,
            // which favours enemies in the look direction.
            const CValue candidate =
                frame.call(fn_instance_nearest, Builtin(self, b_x).get() + Global(gv_look_dir).get() * CValue(32),
                           Builtin(self, b_y).get() - CValue(16), obj::enemy_parent);
            ZMObjectBase* found = candidate != CValue(-4) && frame.call(fn_instance_exists, candidate).truth()
                                      ? Instance_Find(candidate.toInt())
                                      : nullptr;
            // The range is measured from the shot itself, not from the shifted search point.
            if (found && frame.call(fn_distance_to_object, candidate) < Global(gv_autoAimRange).get()) {
                const CValue cx = Builtin(found, b_x).get(), cy = Builtin(found, b_y).get();
                // Enemies up to 72 pixels outside the view still qualify; those further out are
                // ignored.
                if (cx > Global(gv_view_x).get() - CValue(kViewMargin) &&
                    cx < Global(gv_view_xw).get() + CValue(kViewMargin) &&
                    cy > Global(gv_view_y).get() - CValue(kViewMargin) &&
                    cy < Global(gv_view_yh).get() + CValue(kViewMargin))
                    Var(self, v_nTarget) = candidate;
            }
        }
    }

    frame.line(36);
    if (object == CValue(obj::o_bullet_bounce)) frame.call(fn_scrObjectBounceSpeed);

    frame.line(38);
    const CValue aim = Global(gv_aimDir).get();
    // Class 0 shots take the aim directly into v_iAngle; scr_bullet_step copies it to the sprite
    // and direction later in the same step.
    if (Var(self, v_weaponFiremode).get() == CValue(0) && aim != CValue(kNoAim) && aim != Var(self, v_iAngle).get())
        Var(self, v_iAngle) = aim;
    return frame.ret();
}

GameScript g_script("scr_bullet_special", &Script);

}  // namespace
