// scr_player_fire(): one firing attempt of the gun (self). Creates the shots of
// the current weapon at the gun (a three-shot fan for special code 2) and aims
// them along the free-aim angle or the fixed directions; the charger class
// builds up its charge while the trigger is held and fires on release. Takes
// the psi of melee-class weapons, clears the latch and sets the cool-down, with
// the spin-up of weapon 15.
#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"
#include "game/player/weapons/weapon_slots.h"
#include "game/player/weapons/charge.h"

namespace {

constexpr double kNoAim = 990;
constexpr int32_t kChargingSound = snd::snd_70;

// The instance behind a shot handle, when it exists.
ZMObjectBase* Shot(ScriptFrame& frame, const CValue& handle) {
    // A handle of 0 or less gives null without a lookup. The fan handles start at 0, so weapons
    // without a fan get null for both side shots and the checks on them below skip the work.
    if (!(handle > CValue(0)) || !frame.call(fn_instance_exists, handle).truth()) return nullptr;
    return Instance_Find(handle.toInt());
}

// A shot along an angle at a speed.
void AimAt(ZMObjectBase* shot, const CValue& angle, const CValue& speed) {
    // The angle and speed are written twice on purpose: the built-ins move the shot at once, and
    // the instance variables let scr_bullet_step set the same course again after a contact.
    Var(shot, v_iAngle) = angle;
    Builtin(shot, b_direction) = angle;
    Var(shot, v_iSpeedo) = speed;
    Builtin(shot, b_speed) = speed;
}

// The early returns below leave the fire latch and the cool-down as they are; every attempt that
// gets past them reaches the bottom, where both are set, whether or not a shot was created.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_fire, self, other, argc, args);
    auto skill = [&](int n) { return frame.call(fn_scr_skill_active, n); };
    const CValue gx = Builtin(self, b_x).get();
    const CValue gy = Builtin(self, b_y).get();
    frame.line(1);
    // No-fire rule: the start of the ion stage before its first unlock, a camera pan, too little psi.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionStart)) {
        // While the unlock cell is 0, firing is blocked in the part of the room with y above 700
        // and x below 1100.
        const CValue unlock = WeaponSlots_Cell(Global(gv_stage_unlock).get(), Global(gv_stage_id).get().toInt(), 1);
        if (unlock == CValue(0) && gy > CValue(700) && gx < CValue(1100)) return frame.ret();
    }
    frame.line(3);
    if (Global(gv_stage_camx).get() + Global(gv_stage_camy).get() != CValue(0)) return frame.ret();
    frame.line(4);
    const CValue weapon = frame.call(fn_scrGetWeapon, 2);
    const CValue weaponClass = frame.call(fn_scrGetWeaponFiremode, weapon);
    // Skill 79 lowers the cost from 40 to 30. The check below is strict, so having exactly the
    // cost is enough.
    const CValue psiCost = skill(79) == CValue(1) ? 30 : 40;
    if (weaponClass == CValue(0) && Global(gv_player_psi).get() < psiCost) return frame.ret();

    frame.line(8);
    // An id outside 0 to 15 uses row 0, the same fallback as in scr_bullet_init, so the gun and
    // its shot agree on the row.
    const int32_t row = weapon.toInt() >= 0 && weapon.toInt() <= 15 ? weapon.toInt() : 0;
    // Columns used from this row: 2 the shot object, 3 the cool-down, 4 the accuracy and 5 the
    // shot speed.
    const CValue figures = Global(gv_weapons).get()[row];
    const CValue shotObject = figures[2];
    const CValue special = frame.call(fn_scrGetWeaponSpecial, weapon);
    frame.line(10);
    CValue fan = 0;
    if (special == CValue(2)) {
        // Angle in degrees between the middle shot and each side shot. Skill 45 with both shield
        // and psi above 0 replaces either width with 6.
        fan = weapon == CValue(4) || weapon == CValue(9) || weapon == CValue(14) ? 4 : 12;
        if (skill(45) == CValue(1) && fan > CValue(0) && Global(gv_player_shield).get() > CValue(0) &&
            Global(gv_player_psi).get() > CValue(0))
            fan = 6;
    }
    frame.line(14);
    CValue accuracyBonus = 0;
    const bool aimedWeapon = shotObject == CValue(obj::o_bullet) || special == CValue(2);
    if (aimedWeapon) accuracyBonus = (skill(2) + skill(17) + skill(45)) * CValue(10);
    // Each point short of 100 accuracy adds 0.03: accuracy 80 with a bonus of 10 leaves 10 points,
    // so a spread of 0.3. A total above 100 would turn negative and is held at 0.
    CValue spread = (CValue(100) - (figures[4] + accuracyBonus)) * CValue(0.03);
    if (spread < CValue(0)) spread = 0;
    if (spread > CValue(100)) spread = 100;
    frame.line(19);
    // One draw serves the whole fan, so the three shots shift together and keep their spacing. It
    // counts as degrees under free aim and as pixels per step for the fixed directions.
    CValue scatter = frame.call(fn_random_range, -spread, spread);
    if (weaponClass == CValue(1) && Global(gv_player_shield).get() > CValue(0) &&
        Global(gv_player_psi).get() > CValue(0) && aimedWeapon && skill(2) == CValue(1))
        scatter = frame.call(fn_floor, scatter / CValue(2));
    const CValue shotSpeed = figures[5];

    frame.line(24);
    const CValue look = frame.call(fn_scr_get_look);
    // Letting go of the trigger counts as a release, and so does a look value above 0 while the
    // mouse is not in use.
    const bool triggerReleased = Var(self, v_pmov_fire).get() == CValue(0) ||
                                 (Global(gv_mouseactive).get() == CValue(0) && look > CValue(0));
    const CValue chargeMin = Charge_Min(Global(gv_chargemin).get());
    // The comparison is strict against the minimum less one: with a minimum of 3, any charge above
    // 2 fires. A release below that creates no shot.
    const bool chargeReleased = triggerReleased && Global(gv_charge).get() > chargeMin - CValue(1);

    // Class 3 gets in here on release alone; the other classes fire on every attempt.
    if (weaponClass != CValue(3) || chargeReleased) {
        frame.line(30);
        // The movement keys aim up or down just when the look value is 0; otherwise v_pmov_lookup
        // and v_pmov_lookdown decide.
        const bool aimUp = look == CValue(0) && Var(self, v_pmov_up).get() > CValue(0);
        const bool aimDown = look == CValue(0) && Var(self, v_pmov_down).get() > CValue(0);
        if (shotObject == CValue(obj::o_bullet_charge) || shotObject == CValue(obj::o_bullet_chargelow))
            Global(gv_chargeFired) = 2;
        frame.line(33);
        // The shot is created first and aimed further down, since scr_bullet_init resets the
        // motion variables that the aiming fills in.
        const CValue main = frame.call(fn_scr_create_depth, gx, gy, -400, shotObject);
        CValue fan1 = 0, fan2 = 0;
        if (special == CValue(2)) {
            frame.line(35);
            frame.call(fn_scr_sfx, 152);
            fan1 = frame.call(fn_scr_create_depth, gx, gy, -400, shotObject);
            fan2 = frame.call(fn_scr_create_depth, gx, gy, -400, shotObject);
        }
        frame.line(39);
        if (Global(gv_charge).get() == Global(gv_chargemax).get()) frame.call(fn_scr_rumble, 0.2);
        if (frame.call(fn_instance_exists, obj::o_player).truth())
            for (ZMObjectBase* player : frame.with(obj::o_player)) Var(player, v_fire) = 1;
        frame.line(42);
        if (weaponClass == CValue(0)) {
            // Psi at or below the cost drops to exactly 0, so it cannot go negative.
            if (Global(gv_player_psi).get() > psiCost) {
                Global(gv_player_psi) -= psiCost;
            } else {
                Global(gv_player_psi) = 0;
            }
        }
        frame.line(48);
        if (ZMObjectBase* shot = Shot(frame, main)) {
            ZMObjectBase* first = Shot(frame, fan1);
            ZMObjectBase* second = Shot(frame, fan2);
            const CValue aimDir = Global(gv_aimDir).get();
            // With free aim the fan opens by whole angles: aim 90, scatter 1 and fan 12 give 79,
            // 91 and 103.
            if (aimDir != CValue(kNoAim)) {
                frame.line(50);
                AimAt(shot, aimDir + scatter, shotSpeed);
                if (first) {
                    AimAt(first, aimDir + scatter - fan, shotSpeed);
                    if (DebugLog_On()) frame.call(fn_scr_debug_message, "BUL1 EXTRA EXISTS!");
                }
                if (second) AimAt(second, aimDir + scatter + fan, shotSpeed);
            } else {
                frame.line(58);
                const CValue gunAngle = Builtin(self, b_image_angle).get();
                // A melee-class shot takes over the gun's angle and mirroring so that its sprite
                // lines up with the gun.
                if (weaponClass == CValue(0)) {
                    CValue turn = 0;
                    // Facing left while looking or moving up or down, the angle is turned by half
                    // a circle. The sign keeps it within 0 to 360: 135 becomes 315, and 200
                    // becomes 20.
                    if (Global(gv_look_dir).get() < CValue(0) &&
                        Global(gv_look_up).get() + Global(gv_look_down).get() + Global(gv_move_up).get() +
                                Global(gv_move_down).get() >
                            CValue(0))
                        turn = gunAngle > CValue(180) ? -180 : 180;
                    Var(shot, v_iAngle) = gunAngle + turn;
                    Builtin(shot, b_image_angle) = gunAngle + turn;
                    Builtin(shot, b_direction) = gunAngle + turn;
                    Builtin(shot, b_image_xscale) = Builtin(self, b_image_xscale).get();
                    Builtin(shot, b_image_yscale) = Builtin(self, b_image_yscale).get();
                }
                const CValue up = Var(self, v_pmov_up).get(), down = Var(self, v_pmov_down).get();
                const CValue left = Var(self, v_pmov_left).get(), right = Var(self, v_pmov_right).get();
                const CValue lookUp = Var(self, v_pmov_lookup).get(), lookDown = Var(self, v_pmov_lookdown).get();
                const bool diagonal = Global(gv_diagonalAim).get() > CValue(0);
                // The fixed directions spread the fan by speed across the flight path instead of
                // by angle: fan 12 becomes 1.5 pixels per step to either side.
                const CValue fanStep = fan / CValue(8);
                if (lookUp + lookDown + CValue(aimUp ? 1 : 0) + CValue(aimDown ? 1 : 0) == CValue(0)) {
                    frame.line(72);
                    CValue cross = 0;
                    // Opposite keys held equally cancel out and leave the shot level.
                    if (diagonal && up != down) {
                        // The cross speed is subtracted from the vertical speed below, and y grows
                        // downwards: up at 1 with speed 8 gives -8 plus the scatter, a climb at 45
                        // degrees.
                        if (up > CValue(0)) cross = up * shotSpeed;
                        if (down > CValue(0)) cross = -down * shotSpeed;
                    }
                    const CValue hspeed = shotSpeed * Builtin(self, b_image_xscale).get();
                    // Only the components are handed over here; the motion block of
                    // scr_bullet_step turns them into real movement on the first step without
                    // contact.
                    Var(shot, v_iHspeed) = hspeed;
                    Var(shot, v_iVspeed) = scatter - cross;
                    if (first) {
                        Var(first, v_iHspeed) = hspeed;
                        Var(first, v_iVspeed) = scatter - cross + fanStep;
                    }
                    if (second) {
                        Var(second, v_iHspeed) = hspeed;
                        Var(second, v_iVspeed) = scatter - cross - fanStep;
                    }
                    Var(self, v_buDir) = Builtin(self, b_image_xscale).get() == CValue(-1) ? "left" : "right";
                } else {
                    frame.line(88);
                    CValue cross = 0;
                    // Same rule as for level shots with the axes swapped: left and right now tilt
                    // a vertical shot.
                    if (diagonal && left != right) {
                        if (left > CValue(0)) cross = -left * shotSpeed;
                        if (right > CValue(0)) cross = right * shotSpeed;
                    }
                    // Shared by both vertical directions; the scatter and fan act on the
                    // horizontal speed because the flight runs along y.
                    auto vertical = [&](const CValue& vspeed, const char* word) {
                        Var(shot, v_iVspeed) = vspeed;
                        Var(shot, v_iHspeed) = scatter + cross;
                        Var(self, v_buDir) = word;
                        if (first) {
                            Var(first, v_iVspeed) = vspeed;
                            Var(first, v_iHspeed) = scatter + cross - fanStep;
                        }
                        if (second) {
                            Var(second, v_iVspeed) = vspeed;
                            Var(second, v_iHspeed) = scatter + cross + fanStep;
                        }
                    };
                    if (lookUp + CValue(aimUp ? 1 : 0) > CValue(0)) vertical(-shotSpeed, "up");
                    // Checked after up and writing the same variables, so down wins when both are
                    // held.
                    if (lookDown + CValue(aimDown ? 1 : 0) > CValue(0)) vertical(shotSpeed, "down");
                }
            }
            frame.line(110);
            if (weaponClass != CValue(3)) Var(self, v_iMuzzle) = 9;
        }
    }

    frame.line(114);
    // Class 3 without a valid release: either the trigger is still held or the charge was too
    // small to fire.
    if (weaponClass == CValue(3) && !chargeReleased) {
        if (Global(gv_charge).get() < Global(gv_chargemax).get()) {
            Global(gv_charge) += Global(gv_chargeinc).get();
            frame.call(fn_scr_sfx, 60);
            // v_chargesound works as a latch: it is 1 while the charge grows. At full charge the
            // sound and rumble below play once and set it back to 0, so holding on longer stays
            // quiet.
            if (Var(self, v_chargesound).get() == CValue(0)) Var(self, v_chargesound) = 1;
        } else if (Var(self, v_chargesound).get() == CValue(1)) {
            frame.line(120);
            if (frame.call(fn_audio_is_playing, kChargingSound).truth()) frame.call(fn_audio_stop_sound, kChargingSound);
            frame.call(fn_scr_sfx, 160);
            frame.call(fn_scr_rumble_ext, 4, 340, 12, 400);
            Var(self, v_chargesound) = 0;
        }
    } else {
        // Clearing the latch after a shot lets the next charge start its sound cycle afresh.
        Var(self, v_chargesound) = 0;
    }

    frame.line(128);
    Var(self, v_fire) = 0;
    // Only weapon 15 spins up, and only its cool-down is shortened by it.
    const bool gatling = weapon == CValue(15);
    // The spin-up grows by one per attempt and stops at 10; nothing in this function lowers it
    // again.
    if (gatling && Var(self, v_iGat).get() < CValue(10)) Var(self, v_iGat) += 1;
    frame.line(130);
    // With a table cool-down of 14, the first attempt of weapon 15 from rest waits 13, the second
    // 12, and from the tenth on it is 4.
    Var(self, v_firecd) = figures[3] - (gatling ? Var(self, v_iGat).get() : CValue(0));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_fire, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_fire) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_fire", &Script);
GameGlobalScript g_file("scr_player_fire", 10, &FileInit);

}  // namespace
