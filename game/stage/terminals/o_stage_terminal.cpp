// o_stage_terminal: the uplink terminal, up to four to a stage (tid 1 to 4).
// Idle, it claims the guide drone's objective and keeps a red marker; held up
// at, it drains its heal reserve into the player and then makes the uplink:
// the uplink cell, coins, heal charges, the respawn point, a save (unless the
// level-up panel is ready to do it) and "UPLINK ACTIVATED". Activated, each
// visit heals again from a full reserve, holds the player briefly after the
// activation, opens the level-up panel when the energy suffices and makes a
// cloud backup. Contact refills oxygen; a hit refills the reserve. The Draw
// event shows the lights, overlays, prompt, reserve, respawn marker and head.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/terminals/folder_names.h"

namespace {

// Step drives the terminal: it reads contact, syncs with the stage's uplink table, tests the press
// and hands over to Activation until v_done is set, then to Stay. v_hp is the reserve both of them
// drain, one point per pressed step, and the terminal's later actions wait until it is empty. The
// sprite doubles as state, going from idle to activating to active, with AnimationEnd or the table
// sync making the last change. Alarm0 keeps v_canlevelup current, which decides between saving at
// once and opening the panel. Draw picks its look by v_done and also creates and removes the
// lights.
constexpr int32_t kIdle = spr::spr_stage_terminal;
constexpr int32_t kActivating = spr::spr_stage_terminal_activate;
constexpr int32_t kActive = spr::spr_stage_terminal_active;
// The intro advances 0.2 a draw, so it takes about 100 draws.
constexpr double kIntroFrames = 20;
constexpr double kRespawnNear = 96;
// The bytes are ordered blue, green, red, so 0x0000FF is red and 0xFFFF00 is cyan.
constexpr int32_t kLightRed = 0x0000FF;
constexpr int32_t kLightCyan = 0xFFFF00;
constexpr int32_t kPopupGrey = 0xC0C0C0;
constexpr int32_t kWhite = 16777215;

// The uplink cell a terminal owns: 1 to 4; any other number owns none.
bool OwnsCell(const CValue& tid) {
    // The comparison is exact, so 0, 5 or 1.5 own no cell. Both the read in Step and the write in
    // Complete go through this test, which keeps other numbers away from the uplink table.
    const double t = tid.real();
    return t == 1 || t == 2 || t == 3 || t == 4;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_terminal_Create_0, self, other);
    frame.line(1);
    Var(self, v_tid) = 1;
    Var(self, v_remote) = 0;
    Var(self, v_imspd) = 1;
    Var(self, v_lvlup) = 1;
    Builtin(self, b_image_speed) = Var(self, v_imspd).get();
    Var(self, v_headImage) = 0;
    Var(self, v_canlevelup) = 0;
    Var(self, v_active) = 0;
    frame.line(9);
    // The coin count for the activation: 7 to 9 plus the hard mode level, so level 2 gives 9 to
    // 11.
    Var(self, v_rando) = frame.call(fn_irandom_range, 7, 9) + Global(gv_hardmode).get();
    Var(self, v_gibGasDelay) = 0;
    Var(self, v_activateOnce) = 1;
    // The health mark that Step compares against to notice damage.
    Var(self, v_setPhp) = Global(gv_player_hp).get();
    Var(self, v_saved) = 0;
    Var(self, v_oxyfill) = 0;
    Var(self, v_bsimag) = 0;
    Var(self, v_hitcd) = 180;
    // The reserve lasts 90 pressed steps, as each one takes a single point.
    Var(self, v_hpmax) = 90;
    Var(self, v_hp) = Var(self, v_hpmax).get();
    Var(self, v_playercontact) = 0;
    frame.line(20);
    frame.call(fn_scr_hpbar_init);
    Var(self, v_mylight) = 0;
    Var(self, v_redlight) = 0;
    Var(self, v_rlinc) = 0;
    Var(self, v_done) = 0;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    Var(self, v_supsi) = spr::spr_stage_terminal_intro;
    Var(self, v_supim) = 0;
    Var(self, v_supan) = 0;
    Var(self, v_setred) = 0;
    // -1 means the water test has not been made yet; DrawActivated replaces it with 0 or 1.
    Var(self, v_imWasser) = -1;
    Var(self, v_idReported) = 0;
    frame.line(33);
    Builtin(self, b_alarm, 0) = 8;
}

// Level-up readiness, every 9 frames.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_terminal_Alarm_0, self, other);
    frame.line(1);
    // Refreshed before the comparison below, since the requirement depends on the player's level,
    // which may have changed since the last run.
    Global(gv_player_req) = frame.call(fn_scr_get_emax, Global(gv_player_level).get());
    frame.line(2);
    // Energy and reserve count together: 60 and 50 meet a requirement of 100.
    Var(self, v_canlevelup) =
        Global(gv_player_energy).get() + Global(gv_player_reserve).get() >= Global(gv_player_req).get() ? 1 : 0;
    frame.line(3);
    // An alarm fires once, so it has to be set again here or v_canlevelup would freeze at its
    // first result.
    Builtin(self, b_alarm, 0) = 9;
}

void OxygenRefill(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    if (Var(self, v_playercontact).get() > CValue(0)) {
        const CValue max = Global(gv_player_oxygen_max).get();
        // Adds 2 a step and then snaps to the maximum. With a maximum of 100, 97 goes to 99, which
        // fails the test, and the next step sets exactly 100.
        if (Global(gv_player_oxygen).get() < max - CValue(1)) {
            Global(gv_player_oxygen) += 2;
            // Latches the sound to one play per contact; stepping off the terminal clears it.
            if (Var(self, v_oxyfill).get() == CValue(0)) {
                frame.call(fn_scr_sfx, 115);
                Var(self, v_oxyfill) = 1;
            }
        } else {
            Global(gv_player_oxygen) = max;
        }
    } else {
        Var(self, v_oxyfill) = 0;
    }
}

// Tells whether the player is using the terminal in this step. It reads v_playercontact, so Step
// must update that first.
bool PressTest(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(50);
    if (Var(self, v_playercontact).get() != CValue(1)) return false;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    int look = 0;
    // Under water, looking straight up counts as a press too, provided no other look direction is
    // held at the same time.
    if (Global(gv_look_up).get() > CValue(0) &&
        Global(gv_look_right).get() + Global(gv_look_left).get() + Global(gv_look_down).get() == CValue(0) &&
        frame.call(fn_place_meeting, x, y + CValue(1), obj::o_water).truth())
        look = 1;
    frame.line(55);
    // The player must be able to move and must not stand higher than the terminal: with the
    // terminal at y 200, a player at 199 passes and one at 198 does not.
    return Global(gv_move_up).get() + CValue(look) + Global(gv_move_switch).get() > CValue(0) &&
           Global(gv_player_move).get() > CValue(0) && Global(gv_playery).get() > y - CValue(2);
}

// Runs in one step, once the reserve is empty. The respawn point, the heal charges and the uplink
// cell are all set before scr_save is called, and that order must hold for the save to see them.
void Complete(ScriptFrame& frame, ZMObjectBase* self, const CValue& stage) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(70);
    if (Builtin(self, b_room).get() != CValue(rm::rm_stage_pool))
        frame.call(fn_scr_set_spawnpoint, x, y, Builtin(self, b_room).get());
    frame.line(71);
    const int coins = int(Var(self, v_rando).get().real());
    for (int i = 0; i < coins; ++i) {
        // Each coin is shifted by up to 3 pixels either way so that they do not lie exactly on top
        // of each other.
        const CValue dx = frame.call(fn_irandom_range, -3, 3);
        const CValue dy = frame.call(fn_irandom_range, -3, 3);
        const CValue coin = frame.call(fn_scr_create_depth, x + dx, y - CValue(20) + dy, 50, obj::o_item_coin);
        if (frame.call(fn_instance_exists, coin).truth())
            for (ZMObjectBase* c : frame.with(coin)) Var(c, v_gibGas) = 1;
    }
    frame.line(75);
    // Stay counts this down and blocks movement meanwhile, so the player is held for 48 steps
    // after the activation.
    Var(self, v_gibGasDelay) = 48;
    frame.call(fn_scr_create_depth, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(14), 100,
               obj::o_player_spawnfx);
    frame.line(77);
    frame.call(fn_scr_sfx, 7);
    frame.call(fn_scr_fx_pixup);
    frame.line(79);
    const CValue tid = Var(self, v_tid).get();
    // A terminal without its own cell reports it once and makes no uplink cell.
    if (!OwnsCell(tid) && Var(self, v_idReported).get() == CValue(0)) {
        if (DebugLog_On()) frame.call(fn_scr_debug_message, "TERMINAL ID IS ZERO!");
        Var(self, v_idReported) = 1;
    }
    frame.line(80);
    const CValue max = Global(gv_healMax).get();
    // Without hard mode or hardcore the heal charges are filled up. Otherwise they grow by 2, or
    // by 1 in hardcore or above hard mode level 1, capped at the maximum: with a maximum of 5 and
    // a gain of 2, 1 becomes 3 and 4 becomes 5.
    if (Global(gv_hardmode).get() + Global(gv_hardcore).get() == CValue(0)) {
        Global(gv_quickbar)[4] = max;
    } else {
        const CValue gain =
            Global(gv_hardcore).get() > CValue(0) || Global(gv_hardmode).get() > CValue(1) ? CValue(1) : CValue(2);
        const CValue held = Global(gv_quickbar).get()[4];
        if (held + gain < max) Global(gv_quickbar)[4] = held + gain;
        else Global(gv_quickbar)[4] = max;
    }
    frame.line(88);
    // Keeps the charges between 0 and the maximum whichever branch set them, covering a negative
    // stored count as well.
    const CValue charges = Global(gv_quickbar).get()[4];
    if (charges < CValue(0)) Global(gv_quickbar)[4] = 0;
    else if (charges > max) Global(gv_quickbar)[4] = max;
    frame.line(90);
    if (OwnsCell(tid)) door_table_set(frame, v_stage_uplink, stage, tid, 1);
    frame.line(91);
    // When a level-up is ready the save is left out here, and Stay opens the panel once the hold
    // has run out.
    if (Var(self, v_canlevelup).get() == CValue(0)) frame.call(fn_scr_save);
    frame.call(fn_scr_rumble, 0.2);
    frame.call(fn_scr_popup, frame.call(fn_scr_text, 151), kPopupGrey);
    Global(gv_stage_flash) = 0.5;
    // Marks this visit as saved, so Stay does not make a backup straight after the activation.
    Var(self, v_saved) = 1;
    // Made once, whatever the terminal's number: the sync restores it on later
    // visits only for a terminal with its own cell.
    Var(self, v_done) = 1;
}

// Handles one stage per pressed step: the first starts the animation, the next 90 drain the
// reserve, and the one after completes the uplink. Letting go just pauses this, as the reserve is
// not refilled here.
void Activation(ScriptFrame& frame, ZMObjectBase* self, bool pressed, const CValue& stage) {
    if (!pressed) return;
    frame.line(60);
    if (Var(self, v_active).get() == CValue(0)) {
        Var(self, v_active) = 1;
        Builtin(self, b_sprite_index) = kActivating;
        return;
    }
    if (Var(self, v_hp).get() > CValue(0)) {
        frame.line(65);
        Var(self, v_hp) -= 1;
        if (Global(gv_charge).get() > CValue(0)) Global(gv_charge) = 0;
        frame.call(fn_scr_sfx, 6);
        // Over the full 90 steps this hands out 90/120, or three quarters, of maximum health. With
        // a maximum of 240 that is 2 a step and 180 in all.
        frame.call(fn_scr_hpup, Global(gv_player_hpmax).get() / CValue(120));
        return;
    }
    Complete(frame, self, stage);
}

void Backup(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(110);
    // The spawn point becomes the player's own position, not the terminal's, and is set before the
    // save.
    Global(gv_spawnx) = Global(gv_playerx).get();
    Global(gv_spawny) = Global(gv_playery).get();
    frame.call(fn_scr_save);
    frame.call(fn_scr_rumble, 0.2);
    frame.call(fn_scr_sfx, 7);
    frame.line(115);
    if (Var(self, v_canlevelup).get() == CValue(0))
        frame.call(fn_scr_popup, frame.call(fn_scr_text, 150), kWhite);
    Global(gv_stage_flash) = 0.5;
    frame.line(118);
    // A player with no heal charge left gets one, except in hardcore or from hard mode level 2 up.
    if (Global(gv_hardmode).get() < CValue(2) && Global(gv_hardcore).get() == CValue(0) &&
        Global(gv_quickbar).get()[4] < CValue(1))
        Global(gv_quickbar)[4] = 1;
    Var(self, v_saved) = 1;
}

void Stay(ScriptFrame& frame, ZMObjectBase* self, bool pressed) {
    frame.line(100);
    // Leaving resets the visit: the reserve is full again, and the panel and the backup may each
    // happen once more on the next contact.
    if (Var(self, v_playercontact).get() != CValue(1)) {
        Var(self, v_saved) = 0;
        Var(self, v_hp) = Var(self, v_hpmax).get();
        Var(self, v_activateOnce) = 1;
        return;
    }
    // While any reserve is left the step ends here, so the panel and the backup wait until the
    // player has held on long enough to empty it.
    if (Var(self, v_hp).get() > CValue(0)) {
        if (pressed) {
            Var(self, v_hp) -= 1;
            frame.call(fn_scr_sfx, 6);
            // A little more than during the activation: 90/110, or about 82 % of maximum health
            // for a full reserve.
            frame.call(fn_scr_hpup, Global(gv_player_hpmax).get() / CValue(110));
        }
        return;
    }
    frame.line(104);
    if (Var(self, v_lvlup).get() == CValue(1) && Var(self, v_activateOnce).get() > CValue(0)) {
        // The hold comes before the panel, which therefore cannot open until the countdown is at
        // 0. Leaving early keeps the remainder for the next visit.
        if (Var(self, v_gibGasDelay).get() > CValue(0)) {
            Var(self, v_gibGasDelay) -= 1;
            Global(gv_move_left) = 0;
            Global(gv_move_right) = 0;
            Global(gv_move_up) = 0;
            Global(gv_move_down) = 0;
        } else if (Var(self, v_canlevelup).get() == CValue(1) &&
                   !frame.call(fn_instance_exists, obj::o_scorecap).truth()) {
            frame.call(fn_scr_create_depth, Global(gv_view_xw2).get(), Global(gv_view_y).get() + CValue(32), -95000,
                       obj::o_scorecap);
            Global(gv_rido) = 0;
            // Stops the panel from opening again during this contact, even after it has been
            // closed.
            Var(self, v_activateOnce) = 0;
        }
    }
    if (Var(self, v_saved).get() == CValue(0)) Backup(frame, self);
}

void MarkerUpkeep(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(130);
    if (Builtin(self, b_sprite_index).get() == CValue(kIdle)) {
        // The handle doubles as a flag, so one marker is made and not one per step.
        if (Var(self, v_setred).get() == CValue(0))
            Var(self, v_setred) = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                             Builtin(self, b_depth).get(), obj::o_stage_terminal_red);
        return;
    }
    const CValue red = Var(self, v_setred).get();
    if (red != CValue(0) && frame.call(fn_instance_exists, red).truth()) {
        // with() makes the marker the current instance, so instance_destroy removes the marker and
        // not the terminal.
        for (ZMObjectBase* marker : frame.with(red)) {
            (void)marker;
            frame.call(fn_instance_destroy);
        }
        Var(self, v_setred) = 0;
    }
    // The objective is given up just if it still points here; another terminal may have claimed
    // it.
    if (Global(gv_questa).get() == Builtin(self, b_id).get()) Global(gv_questa) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_terminal_Step_0, self, other);
    ZMObjectBase* terminal = self;
    frame.line(1);
    // A stopped game skips input, healing and gravity, but the damage check and the marker upkeep
    // at the end still run.
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
    } else {
        frame.line(3);
        Var(self, v_lvlup) = 1;
        if (Builtin(self, b_room).get() != CValue(rm::rm_stage_start) &&
            Builtin(self, b_sprite_index).get() == CValue(kIdle))
            Global(gv_questa) = Builtin(self, b_id).get();
        Builtin(self, b_image_speed) = Var(self, v_imspd).get();
        frame.line(6);
        Var(self, v_playercontact) =
            frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()
                ? 1
                : 0;
        OxygenRefill(frame, self);
        frame.line(20);
        const CValue stage = Global(gv_stage_id).get();
        const CValue tid = Var(self, v_tid).get();
        // A terminal without a cell keeps the v_remote it has, so for it the table can neither
        // grant nor withdraw the uplink.
        if (OwnsCell(tid)) Var(self, v_remote) = door_table_get(v_stage_uplink, stage, tid);
        // Restores a made uplink without a press, for example on a return to the stage. It also
        // cuts the activating animation short, as the step after Complete finds the cell set and
        // forces the active sprite.
        if (Var(self, v_remote).get() > CValue(0)) {
            Var(self, v_active) = 1;
            Builtin(self, b_sprite_index) = kActive;
            Var(self, v_done) = 1;
        }
        const bool pressed = PressTest(frame, self);
        frame.line(30);
        if (Var(self, v_done).get() == CValue(0)) Activation(frame, self, pressed, stage);
        else Stay(frame, self, pressed);
        frame.line(32);
        frame.call(fn_scr_move_gravity);
    }
    frame.line(140);
    // Falling below the mark refills the reserve and moves the mark down, so one loss refills
    // once. A hit while the reserve drains makes the player start the 90 steps over.
    if (Global(gv_player_hp).get() < Var(terminal, v_setPhp).get()) {
        Var(terminal, v_hp) = Var(terminal, v_hpmax).get();
        Var(terminal, v_setPhp) = Global(gv_player_hp).get();
    }
    MarkerUpkeep(frame, terminal);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_terminal_Other_7, self, other);
    frame.line(1);
    if (Var(self, v_active).get() == CValue(1)) {
        // Moves from the activating to the active sprite at frame 0. Once active, neither branch
        // applies and the sprite loops by itself.
        if (Builtin(self, b_sprite_index).get() == CValue(kActivating)) {
            if (Global(gv_questa).get() == Builtin(self, b_id).get()) Global(gv_questa) = 0;
            Builtin(self, b_sprite_index) = kActive;
            Builtin(self, b_image_index) = 0;
        }
    } else {
        Builtin(self, b_image_index) = 0;
    }
}

void DrawActivated(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    frame.line(201);
    // Plays the intro once per instance, also for an uplink restored from the table. Draw leaves
    // early out of view, so the intro waits until the terminal is seen.
    if (Var(self, v_supan).get() == CValue(0)) {
        Var(self, v_supsi) = spr::spr_stage_terminal_intro;
        if (Var(self, v_supim).get() < CValue(kIntroFrames)) Var(self, v_supim) += 0.2;
        if (Var(self, v_supim).get() >= CValue(kIntroFrames)) Var(self, v_supan) = 1;
    } else {
        Var(self, v_supsi) = spr::spr_stage_terminal_loop;
        // -1 draws the loop with the terminal's own image_index, so it follows v_imspd and stops
        // with the game.
        Var(self, v_supim) = -1;
    }
    frame.call(fn_draw_sprite_ext, Var(self, v_supsi).get(), Var(self, v_supim).get(), x, y, 1, 1, 0, kWhite, 1);
    frame.line(210);
    // Tested a single time, after the room timer has started, and the result is kept from then on.
    if (Var(self, v_imWasser).get() == CValue(-1) && Global(gv_time_room).get() > CValue(0))
        Var(self, v_imWasser) = frame.call(fn_place_meeting, x, y, obj::o_water).truth() ? 1 : 0;
    if (Var(self, v_imWasser).get() == CValue(1))
        frame.call(fn_draw_sprite, spr::spr_stage_terminal_water, -1, x, y - CValue(24));
    frame.line(215);
    if (Var(self, v_mylight).get() == CValue(0))
        Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::light, x, y - CValue(16), 2,
                                          1, kLightCyan, 1, 1, 0.7, 1, 180);
    frame.line(218);
    const CValue red = Var(self, v_redlight).get();
    // The red light of the idle state is removed once the terminal is activated; zeroing the
    // handle keeps it from being destroyed twice.
    if (red != CValue(0) && frame.call(fn_instance_exists, red).truth()) {
        frame.call(fn_scr_light_destroy, red);
        Var(self, v_redlight) = 0;
    }
}

void DrawIdle(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    frame.line(230);
    // Sets v_hit once every 181 draws, 180 to count down and one to trigger, just before
    // scr_fx_hit is called.
    if (Var(self, v_hitcd).get() > CValue(0)) {
        Var(self, v_hitcd) -= 1;
    } else {
        Var(self, v_hit) = 1;
        Var(self, v_hitcd) = 180;
    }
    frame.call(fn_scr_fx_hit);
    frame.line(236);
    // The light is made on the first idle draw and stepped from the second on, with v_rlinc as its
    // running counter.
    if (Var(self, v_redlight).get() == CValue(0)) {
        Var(self, v_redlight) =
            frame.call(fn_scr_light_create, spr::light, x, y - CValue(16), 2, kLightRed);
    } else {
        frame.call(fn_scr_light_step_ext, Var(self, v_redlight).get(), x, y, 1.6, 2, Var(self, v_rlinc).get(), 1, 1);
        Var(self, v_rlinc) += 1;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_terminal_Draw_0, self, other);
    frame.line(1);
    // Out of view nothing below runs, so the counters, animations and light changes kept in Draw
    // stand still as well.
    if (frame.call(fn_scr_outofview).truth()) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const bool done = Var(self, v_done).get() == CValue(1);
    if (done) DrawActivated(frame, self, x, y);
    else DrawIdle(frame, self, x, y);
    frame.line(250);
    frame.call(fn_draw_sprite, spr::spr_stage_terminal_base, -1, x, y);
    frame.call(fn_draw_self);
    frame.line(252);
    frame.call(fn_scr_hpbar, Var(self, v_hp).get(), Var(self, v_hpmax).get(), x, y);
    frame.line(253);
    if (Var(self, v_playercontact).get() > CValue(0) && Var(self, v_done).get() == CValue(0))
        frame.call(fn_draw_sprite_ext, spr::spr_stage_terminal_prompt, 1, x, y - CValue(51), 1, 1, 0, kWhite,
                   Global(gv_blink).get());
    frame.line(256);
    if (Global(gv_player_hp).get() < Global(gv_player_hpmax).get()) {
        // The heal icon moves on one frame every 5 draws and holds still while the game is
        // stopped.
        if (Global(gv_stop).get() == CValue(0)) Var(self, v_bsimag) += 0.2;
        frame.call(fn_draw_sprite, spr::spr_stage_terminal_heal, frame.call(fn_floor, Var(self, v_bsimag).get()), x,
                   y - CValue(5));
    }
    frame.line(261);
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_text_pixel, frame.call(fn_string, Var(self, v_lvlup).get()), x, y - CValue(8), 1, 1, kWhite,
                   1, 0, 0);
    frame.line(263);
    // distance_to_point measures from the edge of the bounding box, so the marker reaches slightly
    // further than 96 from the origin.
    if (frame.call(fn_distance_to_point, Global(gv_spawnx).get(), Global(gv_spawny).get()) < CValue(kRespawnNear))
        frame.call(fn_draw_sprite, spr::spr_stage_terminal_respawn, -1, x, y);
    frame.line(266);
    CValue head = spr::spr_stage_terminal_head;
    if (Global(gv_stop).get() > CValue(0)) Var(self, v_headImage) = 0;
    if (Global(gv_player_energy).get() >= Global(gv_player_req).get()) head = spr::spr_stage_terminal_head_ready;
    // Comes last so that a terminal not yet activated shows the idle head whatever the player's
    // energy.
    if (Var(self, v_done).get() == CValue(0)) head = spr::spr_stage_terminal_head_idle;
    // Adds 0.1 a draw up to the last frame and then starts over: a head of 4 frames runs from 0 to
    // 3 in about 30 draws. While stopped, the reset above leaves at most 0.1, which rounds to
    // frame 0.
    if (Var(self, v_headImage).get() < frame.call(fn_sprite_get_number, head) - CValue(1)) Var(self, v_headImage) += 0.1;
    else Var(self, v_headImage) = 0;
    frame.call(fn_draw_sprite, head, frame.call(fn_round, Var(self, v_headImage).get()), x, y);
}

GameEvent g_create("o_stage_terminal", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_terminal", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("o_stage_terminal", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
// Animation end belongs to the "other" event group, so it is registered with EVENT_OTHER and its
// own subtype.
GameEvent g_animation_end("o_stage_terminal", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_stage_terminal", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
