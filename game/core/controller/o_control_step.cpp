// o_control Step: the game's per-frame scheduler. In a fixed order it serves
// save and load requests, the debug and hot keys, the animation clocks, the
// danger and cooldown counters, the window state, slow motion and the timed
// hold of the world, the presence flags, the timers, the option-change
// check, the controls and inventory, and the minimap window.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"
#include "game/core/controller/o_control_stage_duties.h"

namespace {

// Counts a global down while it is above 0.
void CountDown(const NameSlot& counter) {
    // A fraction can end below 0: 0.5 becomes -0.5 and then stays. Code that needs an exact 0 must
    // clear the rest itself.
    if (Global(counter).get() > CValue(0)) Global(counter) -= 1;
}
// The same countdown for a variable of the instance instead of a global.
void CountDownOwn(ZMObjectBase* self, const GameVariable& counter) {
    if (Var(self, counter).get() > CValue(0)) Var(self, counter) -= 1;
}
// Gives a plain double, so the formulas below can mix script values with C++ numbers.
double Real(const CValue& v) { return v.real(); }

// Stops a sound when it is playing.
void StopIfPlaying(ScriptFrame& frame, int32_t sound) {
    if (frame.call(fn_audio_is_playing, sound).truth()) frame.call(fn_audio_stop_sound, sound);
}

// The mouse-lock toggle of the controls menu: the fifth press of M in a row
// flips the lock; the presses in between show how many are left.
void MouseLockKey(ScriptFrame& frame, ZMObjectBase* self, const CValue& room) {
    // The flags are summed so that a single comparison with 0 covers them all.
    CValue busy = Global(gv_move_fire).get();
    for (const NameSlot* slot : {&gv_move_left, &gv_move_right, &gv_move_jump, &gv_stage, &gv_loading, &gv_console})
        busy += Global(*slot).get();
    // Leaving menu group 4, moving, firing or jumping throws the count away. Other keys do not
    // disturb it.
    if (room != CValue(rm::rm_menu) || busy != CValue(0) || Global(gv_menu_group).get() != CValue(4)) {
        Var(self, v_mouseSpez) = 0;
        return;
    }
    // Key 77 is M. The check is true only in the step in which the key goes down, so holding it
    // counts once.
    if (!frame.call(fn_keyboard_check_pressed, 77).truth()) return;
    // The first press is silent, so that a stray one shows nothing. The second raises the count to
    // 2 and shows 5 - 2 = 3; the third shows 2, the fourth 1, and the fifth falls through to the
    // toggle.
    if (Var(self, v_mouseSpez).get() < CValue(4)) {
        Var(self, v_mouseSpez) += 1;
        if (Var(self, v_mouseSpez).get() > CValue(1)) {
            CValue text = "TOGGLE MOUSE LOCK AND TIMEOUT IN: ";
            text += frame.call(fn_string, CValue(5) - Var(self, v_mouseSpez).get());
            frame.call(fn_scr_dialog, text, 0);
        }
        return;
    }
    Global(gv_mouselock) = CValue(1) - Global(gv_mouselock).get();
    if (Global(gv_mouselock).get() == CValue(0)) {
        frame.call(fn_scr_dialog, "MOUSE LOCK AND TIMEOUT: DEACTIVATED#PRESS -M- 5x IN CONTROLS TO TOGGLE", 0);
    } else {
        frame.call(fn_scr_dialog, "MOUSE LOCK AND TIMEOUT: ENABLED", 0);
    }
    // The next toggle needs five new presses.
    Var(self, v_mouseSpez) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Step_0, self, other);
    // Room and speed are read once, so all the tests of this step use the same values.
    const CValue room = Builtin(self, b_room).get();
    const CValue speed = Builtin(self, b_room_speed).get();
    frame.line(1);
    // Alternates between 1 and 0, which lets the map work at the end run in every second step
    // only.
    Var(self, v_twoStep) = Var(self, v_twoStep).get() == CValue(0) ? 1 : 0;
    frame.line(2);
    // These four stand before the v_can_init test and so run in each step, even before the
    // controller is ready.
    frame.call(fn_scrControlSave);
    frame.call(fn_scrControlLoad);
    frame.call(fn_scrControlDebug);
    frame.call(fn_scrControlHotkeys);
    frame.line(3);
    // Must come before the damage check further down. With 120 of 100 points, the surplus would
    // otherwise be remembered there, and its later removal would look like a hit.
    if (Global(gv_player_hp).get() > Global(gv_player_hpmax).get()) Global(gv_player_hp) = Global(gv_player_hpmax).get();
    frame.line(4);
    if (Global(gv_stop).get() == CValue(0)) {
        // The shared animation clock climbs by 0.1 from 0 to about 80 and starts over, roughly 800
        // steps. It stands still while the world is stopped, as does the healing cooldown.
        if (Var(self, v_iAnimGlobal).get() < CValue(80)) {
            Var(self, v_iAnimGlobal) += 0.1;
        } else {
            Var(self, v_iAnimGlobal) = 0;
        }
        CountDown(gv_healCd);
    }
    frame.line(5);
    // Rounding turns the slow clock into a whole frame number that changes about every ten steps.
    Global(gv_indexAnim) = frame.call(fn_round, Var(self, v_iAnimGlobal).get());
    frame.line(6);
    // Unlike the healing cooldown, this one also runs while the world is stopped.
    CountDownOwn(self, v_auaSound);
    frame.line(7);
    if (Var(self, v_viewFollowSet).get() != Global(gv_view_follow).get())
        Var(self, v_viewFollowSet) = Global(gv_view_follow).get();
    frame.line(8);
    {
        // The two arguments move against each other: a blink value of 0 gives 1 and 0.6, a value
        // of 0.5 gives 0.8 twice, and 1 gives 0.6 and 1.
        const double level = Real(Global(gv_blink3).get()) * 0.4;
        if (room == CValue(rm::rm_story)) frame.call(fn_scrGlitch, 1 - level, 0.6 + level);
    }
    frame.line(9);
    // Everything in this block waits for the controller to be ready. What follows the block runs
    // regardless.
    if (Var(self, v_can_init).get() == CValue(1)) {
        frame.line(10);
        // Steam delivers its callbacks through this call, so it has to be made regularly.
        if (Global(gv_steam).get() > CValue(0)) frame.call(fn_steam_update);
        frame.line(11);
        // Compares with the health remembered from the previous step. Only a loss starts the
        // danger time; healing just updates the remembered value.
        if (Global(gv_player_hp).get() != Var(self, v_inDangerHp).get()) {
            if (Global(gv_player_hp).get() < Var(self, v_inDangerHp).get()) {
                Global(gv_inDangerReason) = "Teleport Deactivated - Combat Cooldown";
                // Set, not added: a new hit restarts the 200 steps and does not lengthen them
                // further.
                Global(gv_inDanger) = 200;
            }
            Var(self, v_inDangerHp) = Global(gv_player_hp).get();
        }
        // Time spent with the world stopped does not use up the danger time. Since this follows
        // the check above, a fresh 200 already loses 1 in the step of the hit when the world is
        // running.
        if (Global(gv_inDanger).get() > CValue(0) && Global(gv_stop).get() == CValue(0)) Global(gv_inDanger) -= 1;
        frame.line(12);
        if (Global(gv_glitch).get() > CValue(0)) {
            frame.call(fn_scrGlitch, 1, 1);
            Global(gv_glitch) -= 1;
        }
        frame.line(13);
        CountDown(gv_canJumpToWiki);
        // Clears a negative rest that CountDown may leave, so the idle value is exactly 0.
        if (!(Global(gv_canJumpToWiki).get() > CValue(0))) Global(gv_canJumpToWiki) = 0;
        frame.line(14);
        if (Global(gv_pause).get() == CValue(0)) CountDown(gv_chargeFired);
        frame.line(15);
        // A different scan value starts its bar from nothing, while an unchanged one keeps its
        // progress.
        if (Var(self, v_iScanSet).get() != Global(gv_iScan).get()) {
            Global(gv_iScanBar) = 0;
            Var(self, v_iScanSet) = Global(gv_iScan).get();
        }
        frame.line(16);
        if (Global(gv_pickup_sound).get() > CValue(0)) Global(gv_pickup_sound) -= 0.1;
        frame.line(17);
        CValue platform = Global(gv_console).get();
        platform += Global(gv_html).get();
        // Only with neither the console nor the browser flag set is there a window to manage.
        if (platform == CValue(0)) {
            const CValue full = frame.call(fn_window_get_fullscreen);
            // Acts only when the state differs from the one last seen. Setting size and position
            // in each step would undo any moving or resizing by the player.
            if (full != Global(gv_fullscreen_check).get()) {
                // The window's real state wins over the stored option, so the option stays right
                // when the mode was changed from outside.
                if (Global(gv_fullscreen).get() != full) Global(gv_fullscreen) = full;
                if (!full.truth()) {
                    frame.call(fn_window_set_size, Global(gv_window_w).get(), Global(gv_window_h).get());
                    frame.call(fn_window_set_position, Global(gv_window_x).get(), Global(gv_window_y).get());
                    frame.call(fn_scr_debug_message, "*** Window Position Set ! Only after Change..");
                }
                // Remembered last, which closes this change and keeps the block quiet until the
                // next one.
                Global(gv_fullscreen_check) = full;
            }
        }
        frame.line(18);
        // The remembered value is updated only once the music is playing, so a change made in
        // silence is not lost but applied when the sound starts.
        if (room != CValue(rm::rm_stage_start) && Var(self, v_uwset).get() != Global(gv_underwater).get() &&
            frame.call(fn_audio_is_playing, Global(gv_audio).get()).truth()) {
            // A value of 1 lowers the pitch to 0.9, and 0 restores the normal 1.
            frame.call(fn_audio_sound_pitch, Global(gv_audio).get(),
                       CValue(1) - Global(gv_underwater).get() * CValue(0.1));
            Var(self, v_uwset) = Global(gv_underwater).get();
        }
        frame.line(19);
        // Slow motion made of short holds with one free step between them. While gv_iframes runs,
        // gv_stoptime is renewed in each step, and the hold code further down turns that into a
        // stopped world.
        if (Global(gv_iframes).get() > CValue(0)) {
            Global(gv_stoptime) = 1;
            Global(gv_iframes) -= 1;
        } else {
            // Taken from gv_timelapse before it shrinks, so the holds get shorter. A value of 3
            // gives a hold of 6 steps, then with 2 one of 4, and then 0 ends it.
            Global(gv_iframes) = Global(gv_timelapse).get() * CValue(2);
            if (Global(gv_timelapse).get() > CValue(2)) {
                Global(gv_timelapse) -= 1;
            } else {
                Global(gv_timelapse) = 0;
            }
        }
        frame.line(20);
        frame.call(fn_scr_control_weather_step);
        frame.line(21);
        // The intro room has the player count as present without looking for an instance.
        if (room == CValue(rm::rm_stage_ionIntro)) {
            Global(gv_player_exists) = 1;
        } else if (Global(gv_playIntro).get() > CValue(0) &&
                   frame.call(fn_scrInstanceExists, obj::objPlayerTribble).truth()) {
            Global(gv_player_exists) = frame.call(fn_instance_exists, obj::objPlayerTribble);
            // During the intro this figure takes the player's place, so the view must follow it as
            // well.
            Global(gv_view_follow) = obj::objPlayerTribble;
        } else {
            Global(gv_player_exists) = frame.call(fn_instance_exists, obj::o_player);
        }
        frame.line(22);
        Global(gv_enemy_exists) = frame.call(fn_instance_exists, obj::enemy_parent);
        frame.line(23);
        frame.call(fn_scrControlTimer);
        frame.line(24);
        CountDown(gv_freeze);
        frame.line(25);
        // Fades by 0.02 a step, so 1 lasts about 50 steps. The other branch removes a small
        // negative rest.
        if (Global(gv_stage_alert).get() > CValue(0)) {
            Global(gv_stage_alert) -= 0.02;
        } else {
            Global(gv_stage_alert) = 0;
        }
        frame.line(26);
        // Gives a raised gv_autoedge a short life. While it is 0 the reset is kept at true, which
        // counts as 1. The first step that finds it raised uses that up, and the second sets it
        // back to 0.
        if (Global(gv_autoedge).get() == CValue(0)) {
            Var(self, v_autoedge_reset) = true;
        } else if (Var(self, v_autoedge_reset).get() > CValue(0)) {
            Var(self, v_autoedge_reset) -= 1;
        } else {
            Global(gv_autoedge) = 0;
        }
        frame.line(27);
        if (Var(self, v_blink_cd).get() > CValue(0)) {
            Var(self, v_blink_cd) -= 1;
        } else {
            Var(self, v_blink) = CValue(1) - Var(self, v_blink).get();
            // Half the room speed makes the interval independent of the frame rate: at 60 it is 30
            // steps of waiting, and the step after them flips v_blink.
            Var(self, v_blink_cd) = speed * CValue(0.5);
        }
        frame.line(28);
        Var(self, v_gpscc) = Var(self, v_gp_s).get()[0];
        Var(self, v_gpkb) = Var(self, v_kpinv).get();
        frame.line(29);
        // Without hard mode an open inventory or score panel stops the world. In hard mode this
        // block is skipped, and play goes on behind the panels.
        if (Global(gv_hardmode).get() == CValue(0)) {
            CValue panels = Global(gv_inventory).get();
            panels += Global(gv_scorecap).get();
            if (panels > CValue(0)) {
                // gv_scorecap is refreshed only further down, so a score panel takes effect here
                // one step after it appears.
                Global(gv_stop) = 1;
            } else if (Global(gv_stoptime).get() == CValue(0)) {
                // Released only when no timed hold is running; otherwise closing a panel would cut
                // that hold short.
                Global(gv_stop) = 0;
            }
        }
        frame.line(30);
        // Reacts to the change of pause, not to the state, so the music is paused or resumed once
        // each time.
        if (Var(self, v_set_pause).get() != Global(gv_pause).get()) {
            const CValue music = Global(gv_audio).get();
            if (Global(gv_pause).get() == CValue(1)) {
                if (frame.call(fn_audio_is_playing, music).truth()) frame.call(fn_audio_pause_sound, music);
            } else if (frame.call(fn_audio_is_paused, music).truth()) {
                frame.call(fn_audio_resume_sound, music);
            }
            Var(self, v_set_pause) = Global(gv_pause).get();
        }
        frame.line(31);
        {
            // The sum stands for all five options, so changing one of them is noticed without
            // keeping five old values.
            CValue sum = Global(gv_bgm_vol).get();
            sum += Global(gv_sfx_vol).get();
            sum += Global(gv_rumble).get();
            sum += Global(gv_language).get();
            sum += Global(gv_brightness).get();
            if (Var(self, v_optionSum).get() != sum) {
                // Only raises the request. Nothing is written to storage at this point.
                Var(self, v_saveOptions) = 1;
                Var(self, v_optionSum) = sum;
            }
        }
        frame.line(32);
        frame.call(fn_scr_control_color);
        frame.call(fn_scr_control_back);
        frame.line(33);
        // Keeps the controller at the centre of the view.
        Builtin(self, b_x) = Global(gv_view_xw2).get();
        Builtin(self, b_y) = Global(gv_view_yh2).get();
        frame.line(34);
        if (Global(gv_pushnow).get() > CValue(0)) Global(gv_pushnow) -= 0.1;
        frame.line(35);
        frame.call(fn_scr_control_bgstop);
        frame.line(36);
        // The timed effects below count down only while this is true. During a pause they keep
        // their remaining time.
        const bool quiet = Global(gv_dialog).get() == CValue("") && Global(gv_pause).get() == CValue(0);
        if (Global(gv_stoptime).get() > CValue(0)) {
            if (Global(gv_edit).get() == CValue(0)) frame.call(fn_scr_sfx, snd::snd_85);
            // Notes that the stop came from this hold, so that it can be lifted once afterwards.
            Var(self, v_stset) = 1;
            Global(gv_stop) = 1;
            // A value of 1 stops the world for this step and becomes 0; the next step then takes
            // the branch below and lets the world go.
            if (quiet) Global(gv_stoptime) -= 1;
        } else if (Var(self, v_stset).get() == CValue(1)) {
            // Runs once per hold. Without the v_stset test, the stop would be cleared in each
            // step, even when something else had set it.
            Global(gv_stop) = 0;
            Var(self, v_stset) = 0;
        }
        frame.line(37);
        if (Global(gv_player_parry).get() > CValue(0)) {
            const CValue upgrade = Global(gv_stage_drop).get()[94];
            // The upgrade slows the loss: level 0 takes 1 a step, while level 2 takes 0.5 and
            // doubles the parry time. The level has to stay below 4, because at 4 the value would
            // no longer fall.
            Global(gv_player_parry) -= 1 - 0.25 * Real(upgrade[5]);
        }
        frame.line(38);
        if (Global(gv_psitime).get() > CValue(0)) {
            frame.call(fn_scr_sfx, snd::snd_85);
            Global(gv_player_shield) = 1;
            // Refilled in each step, so spending psi costs nothing while the effect lasts.
            Global(gv_player_psi) = Global(gv_player_psimax).get();
            if (quiet) Global(gv_psitime) -= 1;
        }
        frame.line(39);
        // Key 16 is Shift, which must be held, and 70 is F, which must go down in this step. The
        // counter therefore flips once per press.
        if (frame.call(fn_keyboard_check, 16).truth() && frame.call(fn_keyboard_check_pressed, 70).truth())
            Var(self, v_showfps) = CValue(1) - Var(self, v_showfps).get();
        frame.line(40);
        if (Global(gv_html).get() == CValue(1)) frame.call(fn_scr_html_scale);
        frame.call(fn_scr_audio_set_listener);
        frame.line(41);
        Global(gv_scorecap) = frame.call(fn_scrInstanceExists, obj::score_panel);
        frame.line(42);
        {
            // A changed menu choice or volume changes the sum and gives one click.
            CValue sum = Global(gv_rido).get();
            sum += Global(gv_sfx_vol).get();
            sum += Global(gv_bgm_vol).get();
            if (Var(self, v_ridoset).get() != sum) {
                // The sound is held back until gv_time_room is above 0, but the sum is stored
                // either way, so a change made before then does not click late.
                if (Global(gv_time_room).get() > CValue(0)) frame.call(fn_scr_sfx, snd::snd_1);
                Var(self, v_ridoset) = sum;
            }
        }
        frame.line(43);
        frame.call(fn_scr_control_rain);
        frame.line(44);
        // Spreads the calls of scr_balance out. At a room speed of 60 the pause is a random 240 to
        // 360 steps, but only 10 while inventory panel 1 is open.
        if (Var(self, v_doBal).get() < CValue(1)) {
            frame.call(fn_scr_balance);
            if (Global(gv_inventory).get() == CValue(1)) {
                Var(self, v_doBal) = 10;
            } else {
                Var(self, v_doBal) = frame.call(fn_irandom_range, speed * CValue(4), speed * CValue(6));
            }
        } else {
            Var(self, v_doBal) -= 1;
        }
        frame.line(45);
        // Input is not read while either flag is set. The inventory calls come afterwards, so they
        // work with the input of the same step.
        if (Global(gv_iOnline).get() == CValue(0) && Global(gv_stage_end).get() == CValue(0))
            frame.call(fn_scr_controls);
        frame.line(46);
        frame.call(fn_scr_control_inventory_open);
        frame.call(fn_scr_inv_create);
        if (Global(gv_inventory).get() > CValue(0)) StopIfPlaying(frame, snd::quiet_explosion);
        frame.line(47);
        // The request stays pending while loading and is served once, in the first step after it.
        if (Global(gv_loading).get() == CValue(0) && Var(self, v_pixup).get() > CValue(0)) {
            frame.call(fn_scr_fx_pixup);
            Var(self, v_pixup) = 0;
        }
        frame.line(48);
        if (room == CValue(rm::rm_menu) && Global(gv_menu_group).get() < CValue(2) &&
            Global(gv_rido).get() > CValue(0)) {
            // Adds up a key value and the entry of v_gpselect chosen by v_gp_s[0], so keyboard and
            // pad both lead back to choice 0.
            CValue back = Var(self, v_kpe).get();
            back += Var(self, v_gpselect).get()[CValue(Var(self, v_gp_s).get()[0]).toInt()];
            if (back > CValue(0)) Global(gv_rido) = 0;
        }
        frame.line(49);
        // The caller keeps the stage condition. The arena and sound duties below are called in any
        // room and test for themselves.
        if (Global(gv_stage).get() > CValue(0)) ControlStep_StageDuties(frame, self);
        frame.line(50);
        frame.call(fn_scr_bgfxspd_step);
        frame.line(51);
        ControlStep_ArenaAndSounds(frame, self);
    }
    frame.line(52);
    if (Global(gv_console).get() > CValue(0) && Global(gv_xboxone).get() == CValue(1)) frame.call(fn_scr_xbox_twostep);
    frame.line(53);
    frame.call(fn_scr_gamepad_reconnect);
    frame.line(54);
    if (Global(gv_final).get() == CValue(0)) {
        frame.call(fn_scr_control_debugkey);
        if (Global(gv_pause).get() == CValue(1)) {
            if (Var(self, v_gpselect).get()[CValue(Var(self, v_gp_s).get()[0]).toInt()] > CValue(0)) {
                // Nine steps with the button's value above 0 only count; the tenth changes the
                // debug mode. The count stays at 9, so each further one changes it again until the
                // pause ends and resets it.
                if (Var(self, v_gpdebug).get() < CValue(9)) {
                    Var(self, v_gpdebug) += 1;
                } else {
                    // Cycles 0, 1, 2, 3 and back to 0. gv_switch_debug reduces that to off or on,
                    // and that is the number the message shows.
                    Global(gv_zdebug) = (Global(gv_zdebug).get().toInt() + 1) % 4;
                    Global(gv_switch_debug) = Global(gv_zdebug).get() == CValue(0) ? 0 : 1;
                    CValue text = "DBG: ";
                    text += frame.call(fn_string, Global(gv_switch_debug).get());
                    frame.call(fn_scr_popup, text, 255);
                }
            }
        } else {
            Var(self, v_gpdebug) = 0;
        }
    }
    frame.line(55);
    // The screenshot request is asked for only when Steam is in use, since && skips the second
    // call otherwise.
    if (Global(gv_steam).get() != CValue(0) && frame.call(fn_steam_is_screenshot_requested).truth()) {
        // Builds the name from the game name, an underscore and the running number, for example
        // one ending in "_3.png".
        CValue file = frame.call(fn_string, Global(gv_gameName).get());
        file += "_";
        file += frame.call(fn_string, Global(gv_screenshot).get());
        file += ".png";
        // The file has to exist before it is handed to Steam by name on the next line.
        frame.call(fn_screen_save, file);
        frame.call(fn_steam_send_screenshot, file, frame.call(fn_window_get_width), frame.call(fn_window_get_height));
        // Advanced after use, so the next picture gets a new file name.
        Global(gv_screenshot) += 1;
    }
    frame.line(56);
    {
        // Any of the four states, a pause, a score panel, a stopped world or an open inventory,
        // silences both sounds.
        CValue held = Global(gv_pause).get();
        held += Global(gv_scorecap).get();
        held += Global(gv_stop).get();
        held += Global(gv_inventory).get();
        if (held > CValue(0)) {
            StopIfPlaying(frame, snd::snd_152);
            StopIfPlaying(frame, snd::snd_148);
        }
    }
    frame.line(57);
    MouseLockKey(frame, self, room);
    frame.line(58);
    if (Global(gv_screenBomb).get() > CValue(0)) Global(gv_screenBomb) -= 0.1;
    frame.line(59);
    // Uses the presence flag and v_twoStep set earlier in this step, so the map is updated in
    // every second step and only while there is a player.
    if (Global(gv_loading).get() == CValue(0) && Global(gv_player_exists).get() > CValue(0) &&
        Var(self, v_twoStep).get() == CValue(1)) {
        frame.call(fn_scrMapUncover);
        // A disabled minimap needs no window during play, but its limits are still worked out
        // while the game is paused. The uncovering above happens either way.
        if (Var(self, v_disableMinimap).get() == CValue(0) || Global(gv_pause).get() > CValue(0)) {
            const CValue block = Var(self, v_blockSize).get();
            // Turns the room position into map blocks: 320 with a block size of 32 is 10. The
            // result is not rounded, and the block size must not be 0.
            const CValue corX = Global(gv_playerx).get() / block;
            const CValue corY = Global(gv_playery).get() / block;
            const CValue sizeW = Var(self, v_mapSizeW).get();
            const CValue sizeH = Var(self, v_mapSizeH).get();
            const CValue roomW = Var(self, v_blockRoomW).get();
            const CValue roomH = Var(self, v_blockRoomH).get();
            Var(self, v_mapCorX) = corX;
            Var(self, v_mapCorY) = corY;
            // Each edge is clamped on its own, so near the border the window shrinks and does not
            // shift. With the player at 3, a size of 5 and a room of 40 blocks, it runs from 0 to
            // 8 instead of -2 to 8.
            Var(self, v_limitHF) = frame.call(fn_clamp, corX - sizeW, 0, roomW);
            Var(self, v_limitVF) = frame.call(fn_clamp, corY - sizeH, 0, roomH);
            Var(self, v_limitHL) = frame.call(fn_clamp, corX + sizeW, 0, roomW);
            Var(self, v_limitVL) = frame.call(fn_clamp, corY + sizeH, 0, roomH);
        }
    }
}

GameEvent g_step("o_control", EVENT_STEP, 0, &Step);

}  // namespace
