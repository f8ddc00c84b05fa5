// objAttackBoomerang: a thrown boomerang. It flies out along its thrower's
// motion and turns back after 60-90 steps (at once when a player shot strikes
// it), easing into the reverse of its velocity; a block on the way out bounces
// it straight back for half its hit points. Coming back it wears out slowly
// and is caught by the enemy "R4MP4RT". It never hurts the player.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// Step drives everything: once past the freeze test it runs either Out or Return, chosen by
// iReturn, and then ContactTest. These share state through instance variables and do not remove
// anything themselves; they raise iDestroy, which Step acts on once at its end, so the light goes
// together with the instance. iReturn is set by a shot, a block or the end of iLife and is not
// cleared again.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackBoomerang_Create_0, self, other);
    frame.line(1);
    Var(self, v_iDestroy) = 0;
    Var(self, v_flytrough) = 0;
    Var(self, v_ftset) = 0;
    Var(self, v_dir) = 0;
    Var(self, v_hup) = 0;
    if (Global(gv_hardmode).get() == CValue(2)) Var(self, v_hup) = 1;
    frame.line(7);
    // This is 1, or 2 when hardmode is exactly 2. With 1, the first due test at an open door or a
    // standstill is survived and the second destroys it.
    Var(self, v_penetration) = ReadVar(self, v_hup) + CValue(1);
    Var(self, v_checkcd) = 30;
    frame.line(9);
    const int motion = Global(gv_details).get() > CValue(4) ? 1 : 0;
    frame.line(10);
    frame.call(fn_scr_sfx, 119);
    frame.line(11);
    Var(self, v_bulletColour) = frame.call(fn_make_color_hsv, 16, 255, 255);
    frame.line(12);
    Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::round_shot_light, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 1, 1,
                                      ReadVar(self, v_bulletColour), motion, 0.8, 0.6, 1, 0);
    frame.line(13);
    frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), ReadBuiltin(self, b_depth) - CValue(100), obj::shot_spawn_flash);
    frame.line(14);
    frame.call(fn_scr_stop_init);
    frame.line(15);
    Var(self, v_iLife) = frame.call(fn_irandom, 30) + CValue(60);
    Var(self, v_iReturn) = 0;
    // Gives 16 with both globals at 0, and each point of either adds 2, so hardmode 2 alone gives
    // 20.
    Var(self, v_hpmax) = (CValue(8) + (Global(gv_hardmode).get() + Global(gv_hardcore).get())) * CValue(2);
    Var(self, v_hp) = ReadVar(self, v_hpmax);
    Var(self, v_iReturnHspeed) = 0;
    Var(self, v_iReturnVspeed) = 0;
}

// Coming back: wearing out, easing into the reverse velocity, caught by its thrower.
void Return(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(9);
    // At 0.05 a step, 16 points last a little over 300 steps, because ContactTest already destroys
    // it below 1.
    if (ReadVar(self, v_hp) > CValue(0))
        Var(self, v_hp) -= 0.05;
    else
        Var(self, v_iDestroy) = 1;
    frame.line(11);
    // Zero means no target chosen yet. The reverse velocity is captured once and kept; taking it
    // anew each step would make the target shift with the speed. After a block bounce ContactTest
    // has already filled it in.
    if (ReadVar(self, v_iReturnHspeed) == CValue(0)) Var(self, v_iReturnHspeed) = ReadBuiltin(self, b_hspeed) * CValue(-1);
    if (ReadVar(self, v_iReturnVspeed) == CValue(0)) Var(self, v_iReturnVspeed) = ReadBuiltin(self, b_vspeed) * CValue(-1);
    frame.line(13);
    // Closes 2% of the gap per step: from 4 towards -4 the next speed is 3.84, and it changes sign
    // after about 35 steps.
    Builtin(self, b_hspeed) = frame.call(fn_lerp, ReadBuiltin(self, b_hspeed), ReadVar(self, v_iReturnHspeed), 0.02);
    Builtin(self, b_vspeed) = frame.call(fn_lerp, ReadBuiltin(self, b_vspeed), ReadVar(self, v_iReturnVspeed), 0.02);
    frame.line(15);
    // Tested only on the way back, so touching this enemy at launch does not end the flight.
    if (frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_enemy_v4).truth()) {
        frame.call(fn_scr_debug_message, "BOOMERANG CATCHED!");
        Var(self, v_iDestroy) = 1;
    }
}

// Flying out: a player shot or the end of its outward life turns it.
void Out(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    if (frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::player_shot_parent).truth()) {
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 0, obj::pickup_burst);
        // Step has already chosen its branch, so Return first runs on the next running step.
        Var(self, v_iReturn) = 1;
    }
    frame.line(24);
    if (ReadVar(self, v_iLife) > CValue(0))
        Var(self, v_iLife) -= 1;
    else
        Var(self, v_iReturn) = 1;
}

// Every fifth step after the first 30: lasers, blocks, doors and standing still.
void ContactTest(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(28);
    if (ReadVar(self, v_checkcd) > CValue(0)) {
        Var(self, v_checkcd) -= 1;
        return;
    }
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    frame.line(31);
    CValue laser = 0;
    if (frame.call(fn_scrInstanceExists, obj::laser_beam).truth()) laser = frame.call(fn_place_meeting, x, y, obj::laser_beam);
    frame.line(33);
    if (frame.call(fn_place_meeting, x, y, obj::solid_ground).truth()) {
        // Applies in both directions: 16 drops to 8 at the first block and to 0 at the second,
        // which destroys it in the same test.
        Var(self, v_hp) -= ReadVar(self, v_hpmax) * CValue(0.5);
        if (ReadVar(self, v_iReturn) == CValue(0)) {
            Builtin(self, b_hspeed) = ReadBuiltin(self, b_hspeed) * CValue(-1);
            Builtin(self, b_vspeed) = ReadBuiltin(self, b_vspeed) * CValue(-1);
            // Velocity and target are now equal, so the easing in Return has nothing left to
            // change.
            Var(self, v_iReturnHspeed) = ReadBuiltin(self, b_hspeed);
            Var(self, v_iReturnVspeed) = ReadBuiltin(self, b_vspeed);
            Var(self, v_iReturn) = 1;
        }
    }
    frame.line(43);
    // A laser or too few hit points destroys it at once; penetration only softens doors and
    // standstill.
    if (laser > CValue(0) || ReadVar(self, v_hp) < CValue(1)) {
        Var(self, v_iDestroy) = 1;
    } else if (frame.call(fn_place_meeting, x, y, obj::o_stage_door_open).truth() || ReadBuiltin(self, b_speed) == CValue(0)) {
        frame.line(46);
        if (ReadVar(self, v_penetration) > CValue(0))
            Var(self, v_penetration) -= 1;
        else
            Var(self, v_iDestroy) = 1;
    }
    frame.line(50);
    Var(self, v_checkcd) = 4;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackBoomerang_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    if (Attack_Frozen()) return;
    frame.line(3);
    frame.call(fn_scr_sfx, 181);
    frame.line(4);
    // At a standstill the last flight angle is kept.
    if (ReadBuiltin(self, b_speed) != CValue(0)) Builtin(self, b_image_angle) = ReadBuiltin(self, b_direction);
    frame.line(5);
    if (frame.call(fn_scr_outofroom).truth()) Var(self, v_iDestroy) = 1;
    if (frame.call(fn_scr_outofview).truth()) Var(self, v_iDestroy) = 1;
    frame.line(7);
    Attack_StepLight(frame, ReadVar(self, v_mylight), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    if (ReadVar(self, v_iReturn) != CValue(0))
        Return(frame, self);
    else
        Out(frame, self);
    ContactTest(frame, self);
    frame.line(55);
    if (ReadVar(self, v_iDestroy) == CValue(1)) {
        // The impact appears one step ahead, at the position plus the current velocity.
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x) + ReadBuiltin(self, b_hspeed), ReadBuiltin(self, b_y) + ReadBuiltin(self, b_vspeed), 100,
                   obj::shot_impact);
        Attack_DestroyLight(frame, ReadVar(self, v_mylight));
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("objAttackBoomerang", EVENT_CREATE, 0, &Create);
GameEvent g_step("objAttackBoomerang", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
