// The homing missiles' shared launch, flight and end (see homing_missile.h).
#include "game/builtin_names.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/homing_missile.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"

namespace {

// Steers 10 % of the way towards a point 12 px above the player, slowing in
// sharp turns and speeding up on course.
void Steer(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(4);
    // Angles are in degrees, and the 12 is subtracted because y grows downwards.
    const CValue target =
        frame.call(fn_point_direction, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), Global(gv_playerx).get(), Global(gv_playery).get() - CValue(12));
    // The signed shortest turn, from -180 to 180, so crossing 0 is no special case: target 10 and
    // iAngle 350 give 20, not -340.
    const CValue difference = frame.call(fn_angle_difference, target, Var(self, v_iAngle).get());
    frame.line(6);
    // Within 12 degrees of the aim the missile gains 0.04 per draw while below 3; otherwise it
    // loses 0.03 while above 1. The limits are checked before the change, so the speed can pass
    // them by less than one such amount.
    if (frame.call(fn_abs, difference) < CValue(12)) {
        if (ReadBuiltin(self, b_speed) < CValue(3)) Builtin(self, b_speed) += 0.04;
    } else if (ReadBuiltin(self, b_speed) > CValue(1)) {
        Builtin(self, b_speed) -= 0.03;
    }
    frame.line(11);
    // With a difference of 20 the missile turns 2 degrees in this draw. iAngle may run outside 0
    // to 360, which the angle difference allows for.
    Var(self, v_iAngle) += difference * CValue(0.1);
    frame.line(12);
    // Swaps a mirrored sprite for a half turn of the heading. Setting the scale to 1 makes this
    // happen once; otherwise the heading would flip at each draw.
    if (ReadBuiltin(self, b_image_xscale) == CValue(-1)) {
        Var(self, v_iAngle) -= 180;
        Builtin(self, b_image_xscale) = 1;
    }
    frame.line(16);
    Builtin(self, b_direction) = Var(self, v_iAngle).get();
    Builtin(self, b_image_angle) = ReadBuiltin(self, b_direction);
}

}  // namespace

void HomingMissile_Create(ScriptFrame& frame, ZMObjectBase* self, double colour, const CValue& speed,
                          const CValue& direction) {
    frame.line(3);
    frame.call(fn_scr_sfx, 69);
    frame.line(4);
    // Steer writes direction from iAngle, not the other way round, so the direction given at
    // launch lasts only until the first steering unless iAngle is set after this call.
    Var(self, v_iAngle) = 0;
    Var(self, v_iDestroy) = 0;
    frame.line(6);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::beam_light, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 1, colour);
    frame.line(7);
    frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), -20, obj::shot_spawn_flash);
    frame.line(8);
    Var(self, v_hp) = 1;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    frame.line(11);
    Builtin(self, b_speed) = speed;
    Builtin(self, b_direction) = direction;
}

void HomingMissile_Draw(ScriptFrame& frame, ZMObjectBase* self, void (*onPlayer)(ScriptFrame&, ZMObjectBase*)) {
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Attack_Frozen()) return;  // not drawn while frozen
    Steer(frame, self);
    frame.line(19);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    if (frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() || Global(gv_player_exists).get() == CValue(0))
        Var(self, v_iDestroy) = 1;
    frame.line(21);
    // Touching the player does not end the missile by itself; onPlayer has to set iDestroy if it
    // should. It runs before the check below, so the blast then comes in the same draw.
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) onPlayer(frame, self);
    frame.line(25);
    if (frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth()) {
        // With hp 1, the first draw in contact with a shot lowers hp to 0 and sets hit; the next
        // draw in contact marks the missile for its end.
        if (Var(self, v_hp).get() > CValue(0)) {
            Var(self, v_hit) = 1;
            Var(self, v_hp) -= 1;
        } else {
            Var(self, v_iDestroy) = 1;
        }
    }
    frame.line(33);
    Attack_StepLight(frame, Var(self, v_mylight).get(), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.line(34);
    if (Var(self, v_iDestroy).get() > CValue(0)) {
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), -400, obj::o_fx_explosion_dmg_quiet);
        frame.call(fn_instance_destroy);
    } else if (Attack_DropWhenLost(frame, self, 0)) {
        return;  // far outside the room: gone without a blast (its destroy event takes the light)
    }
    frame.line(38);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

// Holds the light's removal for both endings, the blast and the loss outside the room, so the draw
// event need not do it.
void HomingMissile_Destroy(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    Attack_DestroyLight(frame, Var(self, v_mylight).get());
}
