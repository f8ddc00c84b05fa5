// scr_bullet_step(): one step of a player shot (self). Ages it, fades it in,
// ends it before it leaves the view, runs its kind's own behaviour, tests what
// it touches, rests a piercing shot on its target, starts or restarts its
// motion, plays a whip backwards, keeps its light on it and ends it with its
// effects and damage number. The shot decides only how long it stays, pierces
// and ends; what a hit costs is decided by what it touches.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"
#include "game/player/weapons/weapon_slots.h"
#include "game/stats/script_file.h"

namespace {

constexpr double kNoAim = 990;
// Pixels a shot may travel beyond the view edge before it is ended.
constexpr double kViewMargin = 40;
constexpr int32_t kAqua = 16776960;

// The objects of the five periodic contact tests, in table order.
constexpr int32_t kPeriodic[5] = {obj::shot_wall_ahead, obj::shot_stopper, obj::shot_stopper_no_pierce, obj::o_toxic, obj::o_lava};

// The ways for a shot to end mostly just set v_iDestroy; one block near the end does the clean-up,
// so lights and effects are handled in one place. New endings should set the flag before that
// block.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_bullet_step, self, other, argc, args);
    frame.line(1);
    if (Global(gv_stoptime).get() == CValue(0)) frame.call(fn_scr_stop_handling);
    const CValue object = Builtin(self, b_object_index).get();
    auto is = [&](int32_t o) { return object == CValue(o); };

    frame.line(3);
    // While either stop value is set, the timer, contacts, light and ending all stand still. The
    // room check and the debug line at the bottom still run.
    if (Global(gv_stop).get() == CValue(0) && Global(gv_stoptime).get() == CValue(0)) {
        frame.line(4);
        if (Var(self, v_bulletTimer).get() > CValue(0)) {
            Var(self, v_bulletTimer) -= 1;
        } else {
            Var(self, v_iDestroy) = 1;
        }
        // Holding the timer at 2 keeps the shot from ageing out during a timelapse. Once that
        // ends, whatever lifetime it had before is gone and it has about two steps left.
        if (Global(gv_timelapse).get() > CValue(0)) Var(self, v_bulletTimer) = 2;

        frame.line(9);
        // These kinds keep their sprite unturned whatever their direction; the flag is used again
        // where motion is started.
        const bool rotate = !(is(obj::o_bullet_charge) || is(obj::o_bullet_chargelow) || is(obj::unturned_shot));
        if (Builtin(self, b_direction).get() != CValue(0) && rotate)
            Builtin(self, b_image_angle) = Builtin(self, b_direction).get();
        frame.line(11);
        if (Builtin(self, b_image_alpha).get() < CValue(1)) Builtin(self, b_image_alpha) += 0.2;

        frame.line(13);
        bool viewExit = false;
        {
            // The position of the coming step is tested, so the shot ends before it gets there:
            // with the view edge at 0, x -35 and hspeed -8 give -43, beyond the -40 limit.
            const CValue nx = Builtin(self, b_x).get() + Builtin(self, b_hspeed).get();
            const CValue ny = Builtin(self, b_y).get() + Builtin(self, b_vspeed).get();
            if (nx < Global(gv_view_x).get() - CValue(kViewMargin) ||
                nx > Global(gv_view_xw).get() + CValue(kViewMargin) ||
                ny < Global(gv_view_y).get() - CValue(kViewMargin) ||
                ny > Global(gv_view_yh).get() + CValue(kViewMargin)) {
                // Remembered apart from v_iDestroy so that the impact effects are left out for a
                // shot that merely leaves the view.
                viewExit = true;
                Var(self, v_iDestroy) = 1;
            }
        }
        frame.line(19);
        const bool wall =
            frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::solid_ground).truth();
        // Fire mode 0 is the melee class: its shots are not stopped, pierced or set moving by the
        // projectile rules below.
        const bool projectile = Var(self, v_weaponFiremode).get() != CValue(0);
        frame.line(21);
        if (projectile) {
            // A shot resting on a target had its speed set to 0 in the last step. It gets the
            // remembered speed back here, so the contact code below can save a real speed again; a
            // moving shot refreshes the memory.
            if (Builtin(self, b_speed).get() == CValue(0)) {
                Builtin(self, b_speed) = Var(self, v_colspeed).get();
            } else {
                Var(self, v_colspeed) = Builtin(self, b_speed).get();
            }
        }
        frame.line(27);
        // Runs after the speed is restored, because the homing kind compares and adjusts it, and
        // before the motion block, which uses the new v_iAngle.
        frame.call(fn_scr_bullet_special);

        frame.line(29);
        // Entries stay 0 on steps that skip the periodic tests, so such a step sees just the enemy
        // and wall contacts.
        double contacts[6] = {0, 0, 0, 0, 0, 0};
        // The tests run every third step: v_checo starts at 1, so the second step tests and sets
        // 2, the next two count down, and the fifth tests again.
        if (Var(self, v_checo).get() > CValue(0)) {
            Var(self, v_checo) -= 1;
        } else {
            const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
            for (int32_t k = 0; k < 5; ++k) {
                // Kinds with no instance around are skipped to save the collision test.
                if (!frame.call(fn_scrInstanceExists, kPeriodic[k]).truth()) continue;
                // Entry 0, shot_wall_ahead, is tested one step ahead of the shot; the others are
                // tested where it stands.
                const CValue px = k == 0 ? x + Builtin(self, b_hspeed).get() : x;
                const CValue py = k == 0 ? y + Builtin(self, b_vspeed).get() : y;
                contacts[k] = frame.call(fn_place_meeting, px, py, kPeriodic[k]).truth() ? 1 : 0;
            }
            Var(self, v_checo) = 2;
        }
        frame.line(41);
        // Unlike the periodic kinds, enemies are tested on every active step; the result also
        // decides whether a damage number appears at the end.
        const bool enemy =
            frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::enemy_parent).truth();
        const double periodic = contacts[0] + contacts[1] + contacts[2] + contacts[3] + contacts[4];

        frame.line(44);
        if (enemy || CValue(periodic) > CValue(0) || wall) {
            if (CValue(contacts[0]) > CValue(0) || wall) frame.call(fn_scr_sfx, 108);
            frame.line(46);
            if (projectile) {
                // Piercing needs a point left and no contact with shot_wall_ahead or
                // shot_stopper_no_pierce. The shot then rests and pays one point per step of
                // contact, however many things it touches. With v_penet 3 it rests at 2 and 1, and
                // on reaching 0 the low-speed check further down ends it in that same step.
                if (Var(self, v_penet).get() > CValue(0) && CValue(contacts[0] + contacts[2]) == CValue(0)) {
                    // The speed has to be saved before it is zeroed; the motion block restarts the
                    // shot with it once the contact is over.
                    Var(self, v_iSpeedo) = Builtin(self, b_speed).get();
                    Builtin(self, b_speed) = 0;
                    Var(self, v_penet) -= 1;
                    // Asks the motion block to set the direction and speed again on the first step
                    // without contact.
                    Var(self, v_iSetMovement) = 0;
                } else {
                    frame.line(53);
                    const CValue hitFx = Var(self, v_weaponHitFx).get();
                    if (!viewExit && hitFx != CValue(0) && hitFx != CValue(-4)) {
                        // The effects appear where the shot would be after this step, nearer to
                        // the surface it is hitting.
                        const CValue hx = Builtin(self, b_x).get() + Builtin(self, b_hspeed).get();
                        const CValue hy = Builtin(self, b_y).get() + Builtin(self, b_vspeed).get();
                        frame.call(fn_scr_create_depth, hx, hy, 820, hitFx);
                        frame.call(fn_scr_create_depth, hx, hy, 500, obj::o_fx_parts);
                    }
                    Var(self, v_iDestroy) = 1;
                }
            }
            frame.line(62);
            if (is(obj::o_bullet_whip)) {
                if (Var(self, v_penet).get() > CValue(0)) {
                    // A whip pays a tenth of a point per step of contact, so one point lasts about
                    // ten steps before it recoils.
                    Var(self, v_penet) -= 0.1;
                } else {
                    const CValue fx = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(),
                                                 Builtin(self, b_y).get(), 200, obj::objBulletWhipFx);
                    // Inside the loop the effect is the current instance and the shot is its
                    // other, so the effect copies the whip's exact pose and frame.
                    for (ZMObjectBase* image : frame.with(fx)) {
                        ZMObjectBase* whip = frame.other();
                        Builtin(image, b_image_angle) = Builtin(whip, b_image_angle).get();
                        Builtin(image, b_image_xscale) = Builtin(whip, b_image_xscale).get();
                        Builtin(image, b_image_index) = Builtin(whip, b_image_index).get();
                    }
                    Builtin(self, b_image_speed) = 0;
                    // From here on the animation block below steps the frames backwards and ends
                    // the whip at the first one.
                    Var(self, v_iReverse) = 1;
                }
            }
        } else {
            frame.line(76);
            const bool water =
                frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_water).truth();
            // Motion is set once per free flight: at the start and again after each rest on a
            // target. It waits until nothing is touched.
            if (Var(self, v_iSetMovement).get() == CValue(0) && projectile) {
                // Water halves the starting speed: 8 becomes 4. The factor is taken when motion is
                // set, not while flying on.
                const CValue f = water ? 0.5 : 1;
                const CValue angle = Var(self, v_iAngle).get();
                // Angle 0 counts as no angle given, and the direction is then left alone.
                if (angle != CValue(0)) {
                    if (rotate) Builtin(self, b_image_angle) = angle;
                    Builtin(self, b_direction) = angle;
                }
                frame.line(84);
                if (Var(self, v_iSpeedo).get() != CValue(0)) Builtin(self, b_speed) = Var(self, v_iSpeedo).get() * f;
                const CValue ih = Var(self, v_iHspeed).get(), iv = Var(self, v_iVspeed).get();
                // Fixed-direction shots carry components instead of an angle. They are written
                // after the speed because setting hspeed and vspeed recalculates speed and
                // direction, so the components win.
                if (ih != CValue(0) || iv != CValue(0)) {
                    if (!is(obj::o_bullet_homing)) {
                        Builtin(self, b_hspeed) = ih * f;
                        Builtin(self, b_vspeed) = iv * f;
                    } else {
                        const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
                        // The homing kind needs an angle it can turn, so its components become
                        // one: 0 and -5 point straight up, which is 90. They are then cleared, or
                        // they would overwrite the steered angle on the next step.
                        Var(self, v_iAngle) = frame.call(fn_point_direction, x, y, x + ih, y + iv);
                        Var(self, v_iHspeed) = 0;
                        Var(self, v_iVspeed) = 0;
                    }
                }
                // The homing kind leaves the flag at 0, so its direction is set from the steered
                // v_iAngle on each step without contact.
                if (!is(obj::o_bullet_homing)) Var(self, v_iSetMovement) = 1;
            }
        }

        frame.line(101);
        // Melee-class shots follow the free aim for as long as it is held, even while touching
        // something.
        if (Global(gv_aimDir).get() != CValue(kNoAim) && !projectile) {
            Builtin(self, b_image_angle) = Var(self, v_iAngle).get();
            Builtin(self, b_direction) = Var(self, v_iAngle).get();
        }

        frame.line(106);
        if (Global(gv_stop).get() > CValue(0)) {
            Builtin(self, b_image_speed) = 0;
        } else if (Var(self, v_iReverse).get() == CValue(0)) {
            // A reversed whip goes back one frame a step: from frame 4 it needs four steps to
            // reach 0, and the fifth marks it for its end.
            Builtin(self, b_image_speed) = 1;
        } else if (Builtin(self, b_image_index).get() > CValue(0)) {
            Builtin(self, b_image_index) -= 1;
        } else {
            if (DebugLog_On()) frame.call(fn_scr_debug_message, "WHIP REVERSE DESTROY");
            Var(self, v_iDestroy) = 1;
        }

        frame.line(116);
        frame.call(fn_scr_light_step, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
        frame.line(118);
        // Ends a projectile that has come to rest with its piercing used up; without this it would
        // be started again on the next step.
        if (projectile && frame.call(fn_abs, Builtin(self, b_speed).get()) < CValue(1) &&
            Var(self, v_penet).get() == CValue(0))
            Var(self, v_iDestroy) = 1;

        frame.line(122);
        if (Var(self, v_iDestroy).get() > CValue(0)) {
            const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
            const bool charged = is(obj::o_bullet_charge) || is(obj::o_bullet_chargelow);
            if (charged) {
                frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_ping);
                frame.call(fn_scr_create_depth, x, y, -400, obj::pickup_burst);
            }
            frame.line(128);
            // The light is held through its own handle, so it has to be destroyed here before the
            // handle goes away with the shot.
            frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
            frame.call(fn_scr_create_depth, x, y, Builtin(self, b_depth).get(), obj::player_shot_end);
            frame.line(130);
            const CValue numbers = Global(gv_fx_numbers).get();
            // A number is shown just for shots that end while touching an enemy, with the setting
            // at 1 or 3.
            if (enemy && (numbers == CValue(1) || numbers == CValue(3))) {
                // Penetration 3 gives 24, or 240 for a charged kind. For fire modes 1 to 3, twice
                // column 4 of inventory row 7 plus the mode is added after the multiplication: a 5
                // there turns 240 into 250.
                CValue value = Var(self, v_penetrationInit).get() * CValue(8);
                if (charged || is(obj::o_bullet_dcharge)) value = value * CValue(10);
                const CValue mode = Global(gv_firemode).get();
                if (mode > CValue(0) && mode <= CValue(3))
                    value = value + CValue(2) * WeaponSlots_Cell(Global(gv_invdata).get(), 7 + mode.toInt(), 4);
                frame.call(fn_scr_fx_dmgnum, x, y, value, Var(self, v_weaponCrit).get(), 0, kAqua);
            }
            frame.line(138);
            // Destroying the instance does not leave the script, so the code below still runs and
            // reads the shot's variables.
            frame.call(fn_instance_destroy);
        }
    }

    frame.line(142);
    // This comes after the ending block, so the flag takes effect on the next active step. It is
    // also set while time is stopped.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_road) && Builtin(self, b_y).get() > CValue(312))
        Var(self, v_iDestroy) = 1;

    frame.line(145);
    // scr_bullet_init sets the flag to 1, so a shot reports at most once, after its first step.
    // The flag is cleared even with the log off, so turning the log on later does not bring up
    // older shots.
    if (Var(self, v_showDebug).get() > CValue(0)) {
        if (DebugLog_On()) {
            auto text = [&](const CValue& v) { return frame.call(fn_string, v); };
            frame.call(fn_scr_debugmsg,
                       CValue("BULLET STEP END ") + frame.call(fn_object_get_name, object) + CValue(" DIR: ") +
                           text(Builtin(self, b_direction).get()) + CValue(" ") + text(Var(self, v_iAngle).get()) +
                           CValue(" ") + text(Builtin(self, b_image_angle).get()) + CValue(" Speed: ") +
                           text(Var(self, v_iVspeed).get()) + CValue(":") + text(Builtin(self, b_vspeed).get()) +
                           CValue(" ") + text(Var(self, v_iHspeed).get()) + CValue(":") +
                           text(Builtin(self, b_hspeed).get()));
        }
        Var(self, v_showDebug) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_bullet_step, self, other, argc, args);
    // Both shot scripts are bound here, scr_bullet_special included. The count passed below must
    // match the number of entries.
    static const ScriptFileEntry kEntries[] = {
        {&v_scr_bullet_special, &fn_scr_bullet_special},
        {&v_scr_bullet_step, &fn_scr_bullet_step},
    };
    ScriptFile_Bind(frame, kEntries, 2);
    return frame.ret();
}

GameScript g_script("scr_bullet_step", &Script);
GameGlobalScript g_file("scr_bullet_step", 10, &FileInit);

}  // namespace
