// o_weapon_gun: the gun the player carries. Its End Step copies the inputs,
// follows the equipped weapon's sprite, runs the cool-downs and the trigger
// latch with the burst pacing, fires and pays the ammunition, reloads the
// magazine with its sounds, releases a charged shot, resets the charge and
// turns itself up or down; it removes itself while the camera moves. Its Draw
// keeps the melee shots on it and draws the gun, the charging glow and the
// muzzle flash.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/charge.h"
#include "game/player/weapons/folder_names.h"
#include "game/player/weapons/weapon_slots.h"

namespace {

// Turns the trigger, cool-downs and ammunition into calls of the firing routine. A held trigger
// waits out the cool-downs to latch fire, and the latch, if no lock stands in the way, fires and
// pays from the magazine in the same End Step; reload, charge release and turning follow in that
// order, so they see what the shot changed. The ammunition table, the charge and reloadcd are
// globals, while latch, burst and reload sound state live on the instance. Draw runs its own
// counters for glow and flash. An aimDir of 990 stands for no aim set.
constexpr double kNoAim = 990;
constexpr int32_t kWhite = 16777215;
constexpr int32_t kChargerClass = 3;

// Cell of global.ammo for a weapon class (0 to 4).
CValue Ammo(int32_t weaponClass, int32_t column) { return WeaponSlots_Cell(Global(gv_ammo).get(), weaponClass, column); }
// Copies table and row, changes the cell and stores both back, so the change reaches the global
// even where indexing hands out a copy. The row must exist: callers check hasRow first.
void SetAmmo(int32_t weaponClass, int32_t column, const CValue& value) {
    CValue table = Global(gv_ammo).get();
    CValue row = table[weaponClass];
    row[column] = value;
    table[weaponClass] = row;
    Global(gv_ammo) = table;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_weapon_gun_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_allNew).get();
    Builtin(self, b_image_index) = 1;
    Var(self, v_fire) = 0;
    // Both cool-downs run down together, 14 here beside the burst's 24, so a held trigger first
    // latches on the 25th active step if nothing else writes them.
    Var(self, v_firecd) = 14;
    frame.line(5);
    Var(self, v_iBurstInit) = 3;
    Var(self, v_iBurst) = Var(self, v_iBurstInit).get();
    Var(self, v_iBurstCdInit) = 24;
    Var(self, v_iBurstCd) = Var(self, v_iBurstCdInit).get();
    Var(self, v_iBurstSet) = 1;
    Var(self, v_iGat) = 0;
    Var(self, v_iGatWeapon) = -1;
    Var(self, v_iMuzzle) = 0;
    frame.line(13);
    Var(self, v_buDir) = "";
    Var(self, v_chargesound) = 0;
    Var(self, v_holster) = 0;
    Var(self, v_climb) = 0;
    Var(self, v_pId) = 0;
    Var(self, v_reloadFx) = 0;
    Var(self, v_fmset) = 0;
    Var(self, v_imgx) = 0;
    Var(self, v_imgy) = 0;
    Var(self, v_imga) = frame.call(fn_choose, 0, 90, 180, 270);
    frame.line(23);
    frame.call(fn_scr_pmov_init);
}

void EndStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_weapon_gun_Step_2, self, other);
    auto skill = [&](int n) { return frame.call(fn_scr_skill_active, n); };
    frame.line(1);
    // Dialogue lets the block below run even when player_move is 0, so the gun keeps its sprite
    // and angle up to date while the cool-down holds the trigger.
    const bool dialogue = Global(gv_dialog).get() != CValue("");
    if (Global(gv_player_exists).get() > CValue(0) && (Global(gv_player_move).get() > CValue(0) || dialogue) &&
        Global(gv_pause).get() == CValue(0) && Global(gv_inventory).get() == CValue(0)) {
        frame.line(3);
        frame.call(fn_scr_pmov_step);
        frame.line(4);
        const CValue weapon = frame.call(fn_scrGetWeapon, 2);
        const CValue weaponClassValue = frame.call(fn_scrGetWeaponFiremode, weapon);
        Var(self, v_iBurstSet) = frame.call(fn_scrGetWeaponSpecial, weapon);
        // A class outside the table (-1) has no ammunition row: it neither fires nor reloads.
        const int32_t weaponClass =
            weaponClassValue >= CValue(0) && weaponClassValue <= CValue(4) ? weaponClassValue.toInt() : -1;
        const bool hasRow = weaponClass >= 0;
        // Reads the table anew at each call, so tests after the shot see the paid-down count.
        auto magazine = [&] { return hasRow ? Ammo(weaponClass, 0) : CValue(0); };
        // The spin-up belongs to weapon 15 and starts again with every change of weapon.
        if (Var(self, v_iGatWeapon).get() != weapon) {
            Var(self, v_iGat) = 0;
            Var(self, v_iGatWeapon) = weapon;
        }
        frame.line(8);
        if (Var(self, v_pmov_fire).get() == CValue(0) || magazine() < CValue(1)) Var(self, v_iGat) = 0;
        frame.line(10);
        Builtin(self, b_image_speed) = Global(gv_allNew).get();
        if (Global(gv_stop).get() != CValue(0) && Global(gv_stoptime).get() <= CValue(0)) Builtin(self, b_image_speed) = 0;
        frame.line(13);
        const CValue sprite = frame.call(fn_scrGetWeapon, 1);
        if (Builtin(self, b_sprite_index).get() != sprite) Builtin(self, b_sprite_index) = sprite;
        frame.line(15);
        // Refilled in each dialogue step, so the cool-down branch is taken and no new shot is
        // latched; the count stands at 11 after the last such step, which leaves a short pause
        // before firing resumes.
        if (dialogue) Var(self, v_firecd) = 12;

        frame.line(17);
        if (Var(self, v_firecd).get() + Var(self, v_iBurstCd).get() > CValue(0)) {
            if (Var(self, v_firecd).get() > CValue(0)) Var(self, v_firecd) -= 1;
            if (Var(self, v_iBurstCd).get() > CValue(0)) Var(self, v_iBurstCd) -= 1;
        } else if (Var(self, v_pmov_fire).get() > CValue(0) && Var(self, v_fire).get() == CValue(0) &&
                   Global(gv_scorecap).get() == CValue(0)) {
            frame.line(22);
            Var(self, v_fire) = 1;
            // With 3 in iBurst, three latches count it down to 0 and the fourth refills it and
            // starts the 24-step pause, so four latches make a burst. The fourth can still fire,
            // as the latch is already set above.
            if (Var(self, v_iBurstSet).get() > CValue(0)) {
                if (Var(self, v_iBurst).get() > CValue(0)) {
                    Var(self, v_iBurst) -= 1;
                } else {
                    Var(self, v_iBurst) = Var(self, v_iBurstInit).get();
                    Var(self, v_iBurstCd) = Var(self, v_iBurstCdInit).get();
                }
            }
        } else {
            frame.line(32);
            // Reached with both cool-downs over and no new latch, as when the trigger is free: the
            // next burst starts full. Letting go during a pause does not shorten it.
            Var(self, v_iBurst) = Var(self, v_iBurstInit).get();
            Var(self, v_iBurstCd) = 0;
        }

        frame.line(36);
        // These two classes neither need nor pay ammunition: the 1 added in the test below lets
        // them fire from an empty magazine.
        const bool freeClass = weaponClass == 0 || weaponClass == kChargerClass;
        const bool useLock = Global(gv_player_usable).get() + Global(gv_terminal).get() > CValue(0) &&
                             Global(gv_move_up).get() > CValue(0);
        const CValue room = Builtin(self, b_room).get();
        const bool roomLock = room == CValue(rm::rm_stage_ionCity) || room == CValue(rm::rm_stage_ionByCity) ||
                              room == CValue(rm::rm_stage_ionIcity);
        frame.line(41);
        if (Var(self, v_fire).get() == CValue(1) && Var(self, v_holster).get() == CValue(0) &&
            Global(gv_firemode).get() > CValue(0) && hasRow && magazine() + CValue(freeClass ? 1 : 0) > CValue(0) &&
            Global(gv_edit).get() == CValue(0) && !useLock && !roomLock) {
            frame.line(43);
            CValue cost = 1;
            const CValue item = frame.call(fn_scrGetWeaponExt, Global(gv_firemode).get(), 0);
            if (item == CValue(66)) cost = 3;
            if (item == CValue(71)) cost = 2;
            Global(gv_player_fire) = 1;
            frame.call(fn_scr_player_fire);
            // Paid after the call, so the firing routine sees the count before the shot; the fresh
            // read keeps any change that routine makes to the cell.
            if (!freeClass) SetAmmo(weaponClass, 0, Ammo(weaponClass, 0) - cost);
        } else if (!freeClass) {
            frame.line(51);
            Global(gv_player_fire) = 0;
        }

        frame.line(54);
        if (hasRow) {
            const CValue size = Ammo(weaponClass, 1);
            const CValue reloadTime = Ammo(weaponClass, 2);
            // With rounds left the reload runs only while fire is not held; at 0 it runs
            // regardless. A wait of 30 takes 30 counting steps and refills on the 31st.
            if (magazine() < size && (Global(gv_move_fire).get() == CValue(0) || magazine() == CValue(0))) {
                if (Global(gv_reloadcd).get() > CValue(0)) {
                    if (Var(self, v_reloadFx).get() == CValue(0)) {
                        frame.call(fn_scr_sfx, 62);
                        // reloadFx keeps each sound to once per reload: 0 before, 1 after the
                        // start sound, 2 after the end sound.
                        Var(self, v_reloadFx) = 1;
                    }
                    Global(gv_reloadcd) -= 1;
                } else {
                    frame.line(63);
                    SetAmmo(weaponClass, 0, size);
                    CValue bonus = 0;
                    const CValue mode = Global(gv_firemode).get();
                    if (mode == CValue(1)) bonus = CValue(4) * (skill(8) + skill(13) + skill(18));
                    if (mode == CValue(2)) bonus = CValue(7) * (skill(24) + skill(28) + skill(36));
                    Global(gv_reloadcd) = reloadTime - bonus;
                    // Drops a shot latched while the magazine was empty, so it does not go off by
                    // itself after the refill.
                    Var(self, v_fire) = 0;
                    if (Var(self, v_reloadFx).get() == CValue(1)) {
                        frame.call(fn_scr_sfx, 63);
                        Var(self, v_reloadFx) = 2;
                    }
                }
            } else if (weaponClass == kChargerClass) {
                Global(gv_reloadcd) = 0;
            } else {
                // Also reached with fire held and rounds left: a reload under way is given up and
                // starts again from the full time, sound included.
                Var(self, v_reloadFx) = 0;
                Global(gv_reloadcd) = reloadTime;
            }
            frame.line(81);
            const CValue signature = Global(gv_firemode).get() + CValue(weaponClass);
            // Comes after the countdown, so a changed sum of fire mode and class overrides it with
            // the new class's full time.
            if (Var(self, v_fmset).get() != signature) {
                Global(gv_reloadcd) = reloadTime;
                Var(self, v_fmset) = signature;
            }
        }

        frame.line(88);
        // The charged shot is released as the firing routine releases it: fire let go, or a
        // look input while the mouse is not in use, with the charge at its minimum.
        const CValue look = frame.call(fn_scr_get_look);
        const bool released = Var(self, v_pmov_fire).get() == CValue(0) ||
                              (Global(gv_mouseactive).get() == CValue(0) && look > CValue(0));
        // This release goes past the latch and the ammunition, and must come before the resets
        // below, which would clear the charge it fires.
        if (weaponClass == kChargerClass && released &&
            Global(gv_charge).get() >= Charge_Min(Global(gv_chargemin).get()))
            frame.call(fn_scr_player_fire);
        frame.line(94);
        if (Var(self, v_pmov_fire).get() == CValue(0) && Global(gv_charge).get() > CValue(0)) Global(gv_charge) = 0;
        if (weaponClass != kChargerClass) Global(gv_charge) = 0;

        frame.line(97);
        // When this test fails the angle is left as it was; otherwise up wins over down. Angles
        // count counter-clockwise from the right, so 90 points up and 270 down.
        if (Global(gv_scorecap).get() == CValue(0) &&
            (Var(self, v_pmov_left).get() + Var(self, v_pmov_right).get() == CValue(0) ||
             Global(gv_diagonalAim).get() == CValue(0)) &&
            Global(gv_aimDir).get() == CValue(kNoAim)) {
            const CValue up = look == CValue(0) && Var(self, v_pmov_up).get() > CValue(0) ? 1 : 0;
            const CValue down = look == CValue(0) && Var(self, v_pmov_down).get() > CValue(0) ? 1 : 0;
            if (Var(self, v_pmov_lookup).get() + up > CValue(0)) {
                Builtin(self, b_image_angle) = 90;
            } else if (Var(self, v_pmov_lookdown).get() + down > CValue(0)) {
                Builtin(self, b_image_angle) = 270;
            } else {
                Builtin(self, b_image_angle) = 0;
            }
        }
    }
    frame.line(111);
    // Outside the block above, so it also applies while the game is paused or the player cannot
    // move.
    if (frame.call(fn_instance_exists, obj::o_camove).truth()) frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_weapon_gun_Draw_0, self, other);
    frame.line(1);
    const bool backFlag = Global(gv_backView).get() > CValue(0);
    const CValue gx = Builtin(self, b_x).get(), gy = Builtin(self, b_y).get();
    frame.line(3);
    // Done before the visibility tests, so swings follow the gun even while it is not drawn.
    for (const int32_t shot : {obj::o_bullet_whip, obj::o_bullet_melee, obj::o_bullet_melee2}) {
        if (!frame.call(fn_instance_exists, shot).truth()) continue;
        for (ZMObjectBase* swing : frame.with(shot)) {
            Builtin(swing, b_x) = gx;
            Builtin(swing, b_y) = gy;
        }
    }
    frame.line(9);
    if (Global(gv_edit).get() != CValue(0)) Var(self, v_holster) = 1;
    frame.line(11);
    if (Global(gv_pause).get() == CValue(0) && Global(gv_player_exists).get() > CValue(0) &&
        Global(gv_store_open).get() == CValue(0) && !backFlag) {
        // backFlag only rules out values above 0; with a negative backView the glow is drawn
        // without the gun.
        if (Global(gv_backView).get() == CValue(0)) frame.call(fn_draw_self);
        frame.line(14);
        if (Global(gv_charge).get() > CValue(0)) {
            Var(self, v_imgx) += 0.1;
            const CValue image = frame.call(fn_floor, Var(self, v_imgx).get());
            auto glow = [&](int32_t sprite, const CValue& angle, const CValue& alpha) {
                frame.call(fn_draw_sprite_ext, sprite, image, gx, gy, 1, 1, angle, kWhite, alpha);
            };
            glow(spr::gun_charging_glow, 0, frame.call(fn_random_range, 0.5, 0.9));
            glow(spr::gun_charging_glow, 45, frame.call(fn_random_range, 0.5, 0.9));
            glow(spr::spr_31, 0, frame.call(fn_random_range, 0.3, 0.5));
            glow(spr::spr_32, 0, frame.call(fn_random_range, 0.8, 0.9));
            frame.line(23);
            // The spark keeps one angle while imgy climbs by 0.15: 54 draws take it from 0 past 8,
            // and the next draw picks a new angle.
            if (Var(self, v_imgy).get() < CValue(8)) {
                Var(self, v_imgy) += 0.15;
            } else {
                Var(self, v_imga) = frame.call(fn_choose, 0, 90, 180, 270);
                Var(self, v_imgy) = 0;
            }
            glow(spr::gun_charging_spark, Var(self, v_imga).get(), 1);
        }
    }
    frame.line(31);
    // Counts down in drawn frames even while the gun is hidden; the flash's frame rises as iMuzzle
    // falls, from 1 at iMuzzle 8 to 8 at iMuzzle 1.
    if (Var(self, v_iMuzzle).get() > CValue(0)) {
        frame.call(fn_draw_sprite_ext, spr::gun_muzzle_flash, frame.call(fn_floor, CValue(9) - Var(self, v_iMuzzle).get()), gx,
                   gy, Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
                   Builtin(self, b_image_angle).get(), kWhite, 1);
        Var(self, v_iMuzzle) -= 1;
    }
}

GameEvent g_create("o_weapon_gun", EVENT_CREATE, 0, &Create);
GameEvent g_end_step("o_weapon_gun", EVENT_STEP, EVENT_STEP_END, &EndStep);
GameEvent g_draw("o_weapon_gun", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
