// o_item_coin: an energy orb. It pops up and falls, waits a short random
// time, then homes on the player (or on a companion drone near it) once it is
// near enough or something attracts it, and pays energy on touch, with the
// kill's fire-mode skill bonus, a chance to heal and a pickup sound whose pitch
// climbs with the streak. An orb that has spent 240 steps out of view in all
// is removed without paying. The engine draws its sprite.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

constexpr double kOutOfViewSteps = 240;
constexpr double kStreakTop = 20;
constexpr int32_t kOrbSound = 147;

// Gain multiplies by this result, so an active skill counts as 1 and an inactive one as 0.
bool Skill(ScriptFrame& frame, int32_t id) { return frame.call(fn_scr_skill_active, id) > CValue(0); }

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_coin_Create_0, self, other);
    frame.line(1);
    Var(self, v_pkspd) = 0.1;
    Var(self, v_iDestroy) = 0;
    // Above 0 this both shortens the wait in Step and attracts the orb from any distance; a value
    // of 1 makes the wait run twice as fast.
    Var(self, v_gibGas) = 0;
    Var(self, v_fromEnemy) = 0;
    Var(self, v_fromFiremode) = 0;
    Var(self, v_flytoDrone) = 0;
    frame.line(2);
    // Repeated arguments weight the choice: the first two sprites come up 2 times in 5 each, the
    // last 1 in 5.
    Builtin(self, b_sprite_index) = frame.call(fn_choose, spr::spr_1002, spr::spr_1002, spr::spr_998, spr::spr_998,
                                               spr::spr_999);
    Builtin(self, b_image_speed) = frame.call(fn_random_range, 0.2, 0.4);
    frame.line(3);
    Var(self, v_size) = 1;
    Var(self, v_water) = 0;
    Builtin(self, b_image_xscale) = Var(self, v_size).get();
    Builtin(self, b_image_yscale) = Var(self, v_size).get();
    frame.line(4);
    Builtin(self, b_gravity) = frame.call(fn_random_range, 0.4, 0.5);
    // Negative vspeed is upwards, so the orb pops up before gravity pulls it back.
    Builtin(self, b_vspeed) = -frame.call(fn_random_range, 1, 3);
    Builtin(self, b_hspeed) += frame.call(fn_random_range, -1.2, 1.2);
    frame.line(5);
    const CValue xscale = frame.call(fn_random_range, 0.7, 1);
    const CValue yscale = frame.call(fn_random_range, 0.7, 1);
    const CValue colour = frame.call(fn_choose, 4235519, 16776960, 16711935);
    Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::round_shot_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get(), xscale, yscale, colour, 1, 0.4, 0.3, 0.7, 0);
    frame.line(6);
    // Counted down in Step; until it runs out the orb can neither home in nor be collected.
    Var(self, v_waitfoco) = frame.call(fn_random_range, 16, 48);
    Var(self, v_stuck) = 0;
    frame.line(7);
    // Pairs with scr_stop_handling, which Step calls first, even while the game is stopped.
    frame.call(fn_scr_stop_init);
}

// The energy of one orb: the base amount, raised by the skills of the fire
// mode in which the enemy that dropped it died.
CValue Gain(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue base = Global(gv_casual).get() == CValue(1) ? frame.call(fn_irandom_range, 4, 8)
                                                             : frame.call(fn_irandom_range, 8, 16);
    // Orbs not dropped by an enemy pay the plain base and ignore the fire mode.
    if (!(Var(self, v_fromEnemy).get() > CValue(0))) return base;
    const CValue mode = Var(self, v_fromFiremode).get();
    double bonus = 0;
    if (mode == CValue(3)) {
        bonus = 0.10 * Skill(frame, 62) + 0.05 * Skill(frame, 52);
    } else if (mode == CValue(2)) {
        // Bonuses within a mode add up: all three skills give 0.5, so a base of 10 pays 15. The
        // result is rounded down, so a base of 11 pays 16.
        bonus = 0.25 * Skill(frame, 41) + 0.15 * Skill(frame, 37) + 0.10 * Skill(frame, 29);
    } else if (mode == CValue(1)) {
        bonus = 0.10 * Skill(frame, 20) + 0.06 * Skill(frame, 14);
    } else if (mode != CValue(0)) {
        return base;
    }
    return frame.call(fn_floor, base + base * CValue(bonus));
}

void Collect(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(30);
    Global(gv_player_energy) += Gain(frame, self);
    frame.line(31);
    bool heal = Skill(frame, 87);
    // Skill 87 heals without a roll. Otherwise irandom(100) gives 0 to 100 inclusive, so skill 77
    // heals on 51 of 101 values and skill 70 on 26. The two do not add up; 77 wins.
    if (!heal) {
        const CValue roll = frame.call(fn_irandom, 100);
        const double chance = Skill(frame, 77) ? 50 : Skill(frame, 70) ? 25 : 0;
        heal = roll <= CValue(chance);
    }
    if (heal) frame.call(fn_scr_hpup, 1);
    frame.line(32);
    // The streak is raised before the sound is requested and stops growing at 20.
    if (Global(gv_pickup_sound).get() < CValue(kStreakTop)) Global(gv_pickup_sound) += 1;
    frame.line(33);
    frame.call(fn_scr_sfx, kOrbSound);
    frame.line(34);
    Var(self, v_iDestroy) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_coin_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Global(gv_stop).get() == CValue(0)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        frame.line(3);
        if (frame.call(fn_place_meeting, x, y, obj::o_water).truth()) {
            Var(self, v_water) = 1;
            // Water eases gravity down towards 0.1 and air brings it back up towards 0.4, in steps
            // of 0.01, so the fall changes gradually.
            if (Builtin(self, b_gravity).get() > CValue(0.1)) Builtin(self, b_gravity) -= 0.01;
        } else {
            Var(self, v_water) = 0;
            if (Builtin(self, b_gravity).get() < CValue(0.4)) Builtin(self, b_gravity) += 0.01;
        }
        frame.line(4);
        if (frame.call(fn_scr_outofview).truth()) {
            // The count is not reset when the orb comes back into view, so separate absences add
            // up.
            if (Var(self, v_stuck).get() < CValue(kOutOfViewSteps)) Var(self, v_stuck) += 1;
            else Var(self, v_iDestroy) = 1;
        }
        frame.line(5);
        const bool attract = Global(gv_charge).get() > CValue(2) && Skill(frame, 50);
        frame.line(6);
        bool waitOver = false;
        if (Var(self, v_waitfoco).get() > CValue(0)) {
            Var(self, v_waitfoco) -= CValue(1) + Var(self, v_gibGas).get();
            // In air, the 0.01 added above cancels this once gravity is below 0.4, so a waiting
            // orb keeps falling at close to normal gravity.
            if (Builtin(self, b_gravity).get() > CValue(0)) Builtin(self, b_gravity) -= 0.01;
        } else {
            // Has to be repeated every step, since the water and air code above keeps changing
            // gravity.
            Builtin(self, b_gravity) = 0;
            waitOver = true;
        }
        frame.line(7);
        CValue droneX, droneY;
        bool droneNear = false;
        if (frame.call(fn_scrInstanceExists, obj::o_player_drone).truth()) {
            const CValue drone = frame.call(fn_instance_nearest, x, y, obj::o_player_drone);
            for (ZMObjectBase* d : frame.with(drone)) {
                droneX = Builtin(d, b_x).get();
                droneY = Builtin(d, b_y).get();
            }
            // The coordinates are filled only if the loop above reached a drone; undefined means
            // there is no valid target.
            droneNear = !droneX.isUndefined();
            // Once set, the drone flag stays until no drone exists, so the orb keeps following
            // even if the drone moves out of range.
            if (droneNear && frame.call(fn_distance_to_point, droneX, droneY) < Global(gv_pickup_distance).get())
                Var(self, v_flytoDrone) = 1;
        } else {
            Var(self, v_flytoDrone) = 0;
        }
        frame.line(8);
        const bool toDrone = Var(self, v_flytoDrone).get() == CValue(1) && droneNear;
        const CValue targetX = Global(gv_playerx).get();
        // Aims 24 pixels above the player's position.
        const CValue targetY = Global(gv_playery).get() - CValue(24);
        const bool near = frame.call(fn_distance_to_point, targetX, targetY) < Global(gv_pickup_distance).get() ||
                          toDrone || attract || Var(self, v_gibGas).get() > CValue(0);
        frame.line(9);
        if (Global(gv_player_exists).get() == CValue(1) && waitOver && near) {
            if (Builtin(self, b_gravity).get() > CValue(0)) Builtin(self, b_gravity) -= 0.01;
            else Builtin(self, b_gravity) = 0;
            const double water = Var(self, v_water).get().real();
            CValue limit = Global(gv_pickup_speed).get();
            if (water == 1) limit = limit / CValue(2);
            // Shield and a positive charge each add to the factor. With a pickup speed of 8, in
            // water, shield 1 and some charge, the limit is 8 / 2 * (1 + 1 + 1) = 12.
            limit = limit * (CValue(1) + Global(gv_player_shield).get() + frame.call(fn_sign, Global(gv_charge).get()));
            // The speed builds up by 0.02 per step, or 0.01 in water, and is not cut back if the
            // limit drops below it.
            if (Var(self, v_pkspd).get() < limit) Var(self, v_pkspd) += CValue(0.02 - 0.01 * water);
            if (toDrone) frame.call(fn_move_towards_point, droneX, droneY, Var(self, v_pkspd).get());
            else frame.call(fn_move_towards_point, targetX, targetY, Var(self, v_pkspd).get());
            const CValue cx = Builtin(self, b_x).get();
            const CValue cy = Builtin(self, b_y).get();
            // Contact is tested only while homing, so an orb that touches the player during its
            // wait is not collected yet.
            if (frame.call(fn_place_meeting, cx, cy, obj::o_player).truth() ||
                frame.call(fn_place_meeting, cx, cy, obj::o_player_drone).truth())
                Collect(frame, self);
        } else {
            frame.line(10);
            if (frame.call(fn_place_meeting, x, y, obj::solid_ground).truth()) {
                Builtin(self, b_gravity) = 0;
                Builtin(self, b_hspeed) = 0;
                Builtin(self, b_vspeed) = 0;
                Builtin(self, b_speed) = 0;
            }
            // Every orb passes here while it waits, so homing starts at speed 1, not at the 0.1
            // from Create.
            Var(self, v_pkspd) = 1;
        }
        frame.line(11);
        frame.call(fn_scr_light_step, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
    }
    frame.line(12);
    // Collected and timed-out orbs both end here, so the light is released together with the orb.
    if (Var(self, v_iDestroy).get() == CValue(1)) {
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_item_coin", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_item_coin", EVENT_STEP, 0, &Step);

}  // namespace
