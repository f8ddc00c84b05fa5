// scr_player_step: the player's per-frame driver, run from its End Step: the slow-down
// field, dash cancel, catapult cool-down, stage-exit hold, movement permission, input,
// psi ping, auto-aim, movement, death, pose, psi, body, weapons, feedback, platform
// riding, anti-stuck, heal sound, and the platform and puzzle-lock flags.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Pixels beyond the view edge that the player must pass before the stage-exit hold begins.
constexpr double kViewMargin = 8;
constexpr int kBackspace = 8;

// The order of calls carries data: movement permission feeds the input snapshot, the snapshot
// feeds the ping, and the pose is picked after movement. Blocks outside the loading and pause test
// run on every call.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_step, self, other, argc, args);
    frame.line(1);
    bool inventoryOpen = false;
    frame.line(2);
    // Only a slowDown of 0 lets the zone act, so staying inside does not repeat the sound and the
    // psi change on each step. A dash ends the effect at once; otherwise it wears off by 0.02 per
    // step.
    if (Var(self, v_slowDown).get() == CValue(0)) {
        if (frame.call(fn_instance_exists, obj::slow_down_zone).truth() &&
            frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::slow_down_zone).truth()) {
            frame.call(fn_scr_sfx, 162);
            frame.call(fn_scr_psimod, -1);
            Var(self, v_slowDown) = 1;
        }
    } else if (Global(gv_player_dash).get() > CValue(0)) {
        Var(self, v_slowDown) = 0;
    } else {
        Var(self, v_slowDown) -= 0.02;
    }
    frame.line(12);
    // Both flags are cleared together, since a sum above 0 is what scr_player_sprite reads as a
    // dash.
    if (Var(self, v_dashLeft).get() + Var(self, v_dashRight).get() > CValue(0) &&
        Global(gv_dialog).get() != CValue("")) {
        Var(self, v_dashLeft) = 0;
        Var(self, v_dashRight) = 0;
    }
    frame.line(16);
    // This sits outside the pause test, so the 16 steps set by a catapult also run down while the
    // game is paused.
    if (Var(self, v_catapultCd).get() > CValue(0)) Var(self, v_catapultCd) -= 1;
    frame.line(17);
    if (Global(gv_inventory).get() > CValue(0)) inventoryOpen = true;
    frame.line(18);
    // Loading or pause freezes all from here to the heal sound. The slow-down and cool-down above
    // and the platform and puzzle flags below go on.
    if (Global(gv_loading).get() == CValue(0) && Global(gv_pause).get() == CValue(0)) {
        frame.line(19);
        // Taken before this step's movement, so other scripts see the speeds the step began with.
        // The falling test of scr_player_remote_catapult relies on this copy.
        Global(gv_player_hspeed) = Builtin(self, b_hspeed).get();
        Global(gv_player_vspeed) = Builtin(self, b_vspeed).get();
        frame.call(fn_scr_player_campoint);
        frame.call(fn_scr_player_actioncam);
        frame.line(23);
        bool held = false;
        if (Global(gv_stage_end).get() > CValue(0)) {
            const CValue x = Builtin(self, b_x).get();
            const CValue y = Builtin(self, b_y).get();
            const bool above = y < Global(gv_view_y).get() - CValue(kViewMargin);
            // With the left view edge at 200 the hold starts below x 192. At the bottom 16 more
            // pixels are allowed: for an edge at 400 the player must be below y 424.
            if (x < Global(gv_view_x).get() - CValue(kViewMargin) || x > Global(gv_view_xw).get() + CValue(kViewMargin) ||
                above || y - CValue(16) > Global(gv_view_yh).get() + CValue(kViewMargin)) {
                held = true;
                // Without gravity a player that left through the top is not pulled back into view.
                if (above) Builtin(self, b_gravity) = 0;
            }
        }
        frame.line(33);
        const bool mayMove = Global(gv_dialog).get() == CValue("") && Global(gv_scorecap).get() == CValue(0) &&
                             Global(gv_store_open).get() == CValue(0) && !inventoryOpen &&
                             Global(gv_pause).get() == CValue(0) && Global(gv_highlight).get() == CValue(0) &&
                             Global(gv_cinematic).get() == CValue(0) &&
                             Global(gv_stage_camx).get() + Global(gv_stage_camy).get() == CValue(0) && !held;
        // scr_pmov_step reads this flag, so it has to be written before that call.
        Global(gv_player_move) = mayMove ? 1 : 0;
        frame.line(38);
        // While held, the snapshot is not touched at all, so the last inputs stay in force, and
        // the clearing for a dialogue is skipped too.
        if (!held) frame.call(fn_scr_pmov_step);
        frame.line(40);
        if (frame.call(fn_scrInstanceExists, Global(gv_questa).get()).truth() ||
            frame.call(fn_scrInstanceExists, obj::quest_marker).truth()) {
            // The countdown moves only while one of the two targets exists, so it resumes where it
            // stopped when a target appears again.
            if (Var(self, v_pfcd).get() > CValue(0)) {
                Var(self, v_pfcd) -= 1;
            } else {
                frame.line(44);
                // pmov_block was filled by scr_pmov_step just above, so the key state is this
                // step's unless the player is held.
                if (Var(self, v_pmov_block).get() > CValue(0) && Global(gv_player_psi).get() > CValue(0) &&
                    Global(gv_player_headset).get() > CValue(0) && Global(gv_stage).get() > CValue(0) &&
                    Global(gv_stage_tutorial)[40].get() > CValue(0)) {
                    // The repeated values are weights: one ping in 4 of 7 cases, two in 2 of 7,
                    // three in 1 of 7.
                    const int pings = frame.call(fn_choose, 1, 1, 1, 1, 2, 2, 3).toInt();
                    const CValue x = Builtin(self, b_x).get();
                    const CValue y = Builtin(self, b_y).get() - CValue(24);
                    for (int i = 0; i < pings; ++i) {
                        const CValue ping = frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_ping);
                        for (ZMObjectBase* made : frame.with(ping)) Var(made, v_fopla) = 1;
                        frame.call(fn_scr_create_depth, x, y, -400, obj::o_pathfinder);
                    }
                }
                // Reloaded whether or not a ping was sent, so the key is looked at about twice a
                // second: at a room speed of 60 the wait is 30 steps.
                Var(self, v_pfcd) = Builtin(self, b_room_speed).get() * CValue(0.5);
            }
        }
        frame.line(58);
        // Auto-aim is worked out on every step unless a reset count is running; each step then
        // takes one off and leaves the aim alone.
        if (Var(self, v_autoAimReset).get() > CValue(0)) {
            Var(self, v_autoAimReset) -= 1;
        } else {
            frame.call(fn_scrAutoAim);
        }
        frame.line(63);
        frame.call(fn_scr_player_move);
        frame.line(64);
        // Read again because scr_player_move may have changed the position.
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        // Detects a player carried by a platform: the place changed though its own speeds add up
        // to 0. From (100, 50) to (101, 50) the floored sums are 150 and 151, so getmoved becomes
        // 1.
        if (frame.call(fn_floor, Var(self, v_getlastx).get() + Var(self, v_getlasty).get()) !=
                frame.call(fn_floor, x + y) &&
            Builtin(self, b_hspeed).get() + Builtin(self, b_vspeed).get() == CValue(0) &&
            Var(self, v_onplatform).get() == CValue(1)) {
            Var(self, v_getmoved) = 1;
            Var(self, v_getlastx) = x;
            Var(self, v_getlasty) = y;
        } else if (Var(self, v_getmoved).get() >= CValue(0)) {
            // From 1 this leaves getmoved above 0 for a few more steps, which bridges steps
            // without a whole-pixel change. The count stops once it is below 0.
            Var(self, v_getmoved) -= 0.2;
        }
        frame.line(73);
        CValue debugDeath = 0;
        // The key is asked for only in debug mode; otherwise debugDeath stays 0 and health alone
        // decides.
        if (Global(gv_zdebug).get() > CValue(0)) debugDeath = frame.call(fn_keyboard_check_pressed, kBackspace);
        // iDied is a latch: health stays at or below 0 on later steps, and without it
        // scr_player_die would run on each of them.
        if (Var(self, v_iDied).get() == CValue(0) &&
            (Global(gv_player_hp).get() <= CValue(0) || debugDeath > CValue(0))) {
            frame.call(fn_scr_player_die);
            Var(self, v_iDied) = 1;
        }
        frame.line(79);
        frame.call(fn_scr_player_sprite);
        frame.call(fn_scr_player_psi);
        frame.call(fn_scr_player_body);
        // The weapons are left out until spawn is 0, while pose, psi and body are updated all the
        // same.
        if (Var(self, v_spawn).get() == CValue(0)) frame.call(fn_scr_player_weapons);
        frame.call(fn_scr_player_feedback);
        frame.line(84);
        // The result decides about the next call: scr_antistuck2 runs only on steps where the
        // platform script returned 0.
        Var(self, v_plahomo) = frame.call(fn_scr_player_platform);
        if (Var(self, v_plahomo).get() == CValue(0)) frame.call(fn_scr_antistuck2);
        frame.line(86);
        if (Var(self, v_hp_setcd).get() < CValue(1)) {
            // The sound needs health above hp_set, which damage does not lower outside the
            // cool-down. With hp_set at 100, healing from 60 to 80 is silent.
            if (Global(gv_player_hp).get() > Var(self, v_hp_set).get()) {
                frame.call(fn_scr_sfx, 111);
                // Two seconds of silence, 120 steps at a room speed of 60. Meanwhile hp_set
                // follows health up and down, so gains made in that time do not sound later.
                Var(self, v_hp_setcd) = Builtin(self, b_room_speed).get() * CValue(2);
                Var(self, v_hp_set) = Global(gv_player_hp).get();
            }
        } else {
            Var(self, v_hp_setcd) -= 1;
            Var(self, v_hp_set) = Global(gv_player_hp).get();
        }
    }
    frame.line(97);
    // A value of 1 drops to 0.9 here, so the carried test above, which wants exactly 1, passes
    // again only after the flag has been renewed. The else branch removes any remainder below 0.
    if (Var(self, v_onplatform).get() > CValue(0)) {
        Var(self, v_onplatform) -= 0.1;
    } else {
        Var(self, v_onplatform) = 0;
    }
    frame.line(101);
    // Platforms are allowed again only once both blocol fields add up to 0.
    if (Var(self, v_blocol_do).get() + Var(self, v_blocol_up).get() == CValue(0) &&
        Global(gv_canPlatform).get() == CValue(0))
        Global(gv_canPlatform) = 1;
    frame.line(104);
    // The lock opens when the player touches no puzzle. The existence test matters: in a room
    // without a puzzle the touch test is false as well, and the lock would open there.
    if (Global(gv_stage).get() > CValue(0) && Global(gv_stage_puzzle_lock).get() > CValue(0) &&
        frame.call(fn_instance_exists, obj::o_stage_puzzle).truth() &&
        !frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_stage_puzzle).truth())
        Global(gv_stage_puzzle_lock) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_step) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_step", &Script);
GameGlobalScript g_file("scr_player_step", 10, &FileInit);

}  // namespace
