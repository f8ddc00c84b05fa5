// scr_player_dive: water and lava contact, putting out fire, the Icebreaker's sinking
// trap, splashes and breath bubbles, drawing and refilling oxygen (also in space without
// the spacesuit), the psi and hit-point fall-backs, swimming and the jump out of water.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// dx and dy are offsets from the player's position, so a negative dy looks above it.
bool Meets(ScriptFrame& frame, ZMObjectBase* self, int32_t object, const CValue& dx, const CValue& dy) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get() + dx, Builtin(self, b_y).get() + dy, object).truth();
}

bool LungImplant() { return Global(gv_stage_unlock)[94].get()[7] > CValue(0); }

void Splash(ScriptFrame& frame, ZMObjectBase* self, int sound) {
    frame.call(fn_scr_sfx, sound);
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 500, obj::o_fx_splash);
}

// Leaving early when logging is off avoids building the text on each run that changes the oxygen.
void OxygenLine(ScriptFrame& frame, const char* head) {
    if (!DebugLog_On()) return;
    frame.call(fn_scr_debugmsg, CValue(head) + frame.call(fn_string, Global(gv_player_oxygen).get()) + CValue(" / ") +
                                    frame.call(fn_string, Global(gv_player_oxygen_max).get()));
}

// Contact is settled first, because nearly everything after it depends on v_inwater: the splashes,
// the swimming, and also the gravity in scr_player_collisions and the dash speed in
// scr_player_dir. Air supply is handled next, then swimming and the leap, and the dialog stop
// comes last.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_dive, self, other, argc, args);
    frame.line(1);
    bool lava = false;
    if (frame.call(fn_scrInstanceExists, obj::lava_parent).truth()) {
        lava = Meets(frame, self, obj::o_lava, 0, 0);
        if (lava) frame.call(fn_scrDot, Global(gv_hardmode).get() > CValue(0) ? 0.04 : 0.03, 1);
    }
    frame.line(6);
    bool water = false;
    if (frame.call(fn_scrInstanceExists, obj::o_water).truth()) {
        // Water is tested at two heights: 1 px up for being in it at all, 18 px up for being
        // submerged. Wading in shallow water sets only the first.
        water = Meets(frame, self, obj::o_water, 0, -1);
        Global(gv_underwater) = Meets(frame, self, obj::o_water, 0, -18) ? 1 : 0;
    }
    frame.line(10);
    // The sign keeps the value at 1 when water and lava overlap, which the later test for exactly
    // 1 relies on.
    Var(self, v_inwater) = frame.call(fn_sign, CValue(water ? 1 : 0) + CValue(lava ? 1 : 0));
    // Water puts out a fire only where there is no lava at the same time.
    if (water && !lava && Global(gv_player_burn).get() > CValue(0)) Global(gv_player_burn) = 0;
    frame.line(12);
    if ((Var(self, v_inwater).get() > CValue(0) || Global(gv_underwater).get() > CValue(0)) &&
        frame.call(fn_instance_exists, obj::objBossIcebreaker).truth()) {
        CValue bossX;
        for (ZMObjectBase* boss : frame.with(frame.call(fn_instance_find, obj::objBossIcebreaker, 0)))
            bossX = Builtin(boss, b_x).get();
        if (Builtin(self, b_x).get() < bossX + CValue(200) || Meets(frame, self, obj::objBossIcebreaker, 0, 0))
            Var(self, v_iSink) = 1;
    }
    frame.line(18);
    // Once set, the flag isn't cleared in this script, so each further run pulls the player down
    // by 1 px and takes 4 hit points, even after leaving the trap's range.
    if (Var(self, v_iSink).get() > CValue(0)) {
        Builtin(self, b_y) += 1;
        frame.call(fn_scr_hpup, -4);
        Global(gv_cinematic) = 1;
    }
    frame.line(23);
    if (Var(self, v_inwater).get() > CValue(0)) {
        // Two flags catch the moment of crossing. v_waterfx is armed while dry and used up on
        // entry, v_waterfx2 is armed while wet and used up on leaving, so each crossing splashes
        // once.
        if (Var(self, v_waterfx).get() > CValue(0)) {
            if (Global(gv_stage_end).get() == CValue(0)) Splash(frame, self, 4);
            Var(self, v_waterfx) = 0;
        }
        Var(self, v_waterfx2) = 1;
        // New bubbles appear near the head only while fewer than three exist.
        if (frame.call(fn_instance_number, obj::o_fx_bubbles) < CValue(3))
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get() + CValue(1), Builtin(self, b_y).get() - CValue(24),
                       500, obj::o_fx_bubbles);
    } else {
        Var(self, v_waterfx) = 1;
        if (Var(self, v_waterfx2).get() > CValue(0)) {
            Splash(frame, self, 116);
            Var(self, v_waterfx2) = 0;
        }
    }
    frame.line(39);
    // Oxygen neither falls nor refills during a pause, a stop, a camera move or a dialog.
    if (Global(gv_pause).get() + Global(gv_stop).get() == CValue(0) &&
        Global(gv_stage_camx).get() + Global(gv_stage_camy).get() == CValue(0) && Global(gv_dialog).get() == CValue("")) {
        bool noAir = false;
        // Air is tested 28 px up, at head height, so a player with the head above water can
        // breathe. The implant skips this test, but not the one for planet 6 without a suit.
        if (!LungImplant()) noAir = Meets(frame, self, obj::o_water, 0, -28);
        if (Var(self, v_planetId).get() == CValue(6) && Var(self, v_haveSpaceSuit).get() == CValue(0)) noAir = true;
        frame.line(44);
        if (noAir) {
            // The reserves are used in order: 1 oxygen per run, then 2 psi plus the hard mode
            // value, and hit points only when both are empty.
            if (Global(gv_player_oxygen).get() > CValue(0)) {
                Global(gv_player_oxygen) -= 1;
                OxygenLine(frame, "(=) OXYGEN DRAW ");
            } else if (Global(gv_player_psi).get() > CValue(0)) {
                Global(gv_player_psi) -= CValue(2) + Global(gv_hardmode).get();
            } else {
                frame.call(fn_scr_hpup, -0.51);
            }
            Var(self, v_brea) = 1;
        } else if (Global(gv_player_oxygen).get() < Global(gv_player_oxygen_max).get()) {
            // v_brea is set while air is missing, so the gasp plays once, on the first run of
            // refilling.
            if (Var(self, v_brea).get() > CValue(0)) {
                frame.call(fn_scr_sfx, 28);
                Var(self, v_brea) = 0;
            }
            // Refilling is four times as fast as drawing: 100 lost units come back in 25 runs.
            Global(gv_player_oxygen) += 4;
            OxygenLine(frame, "(=) OXYGEN REFILL ");
        }
    }
    frame.line(62);
    // With the implant the oxygen is set to its maximum after the draw above, so that loss is
    // undone within the same run.
    if (LungImplant()) Global(gv_player_oxygen) = Global(gv_player_oxygen_max).get();
    frame.line(63);
    // This looks 1 px down while v_inwater looks 1 px up. The first without the second means the
    // player is right at the surface, and the leap below needs exactly that.
    Var(self, v_onwater) = Meets(frame, self, obj::o_water, 0, 1) ? 1 : 0;
    frame.line(64);
    // Up counts as a swimming stroke only when no terminal or usable object claims the key.
    const bool upSwim = Var(self, v_pmov_up).get() > CValue(0) &&
                        Global(gv_terminal).get() + Global(gv_player_usable).get() == CValue(0);
    if (Var(self, v_pmov_jump).get() + CValue(upSwim ? 1 : 0) > CValue(0) && Var(self, v_waterjump).get() == CValue(0) &&
        Global(gv_inventory).get() == CValue(0)) {
        if (Var(self, v_inwater).get() == CValue(1) && Var(self, v_sprinting).get() < CValue(1)) {
            // Something solid one step along the current vertical speed stops the player.
            // Otherwise the stroke rises at 1, or at 0.5 with a slowdown of 1.
            if (Meets(frame, self, obj::solid_ground, 0, Builtin(self, b_vspeed).get())) {
                Builtin(self, b_vspeed) = 0;
            } else {
                Builtin(self, b_vspeed) = -(CValue(1) - Var(self, v_slowDown).get() * CValue(0.5));
            }
        }
        frame.line(73);
        // The leap has 60 percent of the normal jump, so a height of 5 gives 3, and it needs free
        // space at that distance above the player.
        const CValue leap = Var(self, v_jump_height).get() * CValue(0.6);
        if (Var(self, v_onwater).get() == CValue(1) && Var(self, v_inwater).get() == CValue(0) &&
            !Meets(frame, self, obj::solid_ground, 0, -leap)) {
            Builtin(self, b_vspeed) = -leap;
            Var(self, v_waterjump) = 30;
            frame.call(fn_scr_debugmsg, "*** WATERJUMP ***");
        }
    }
    frame.line(80);
    // The leap sets this to 30, and until it has run down neither a stroke nor another leap is
    // possible. Without the wait the next run could replace the leap's speed with a slow stroke.
    if (Var(self, v_waterjump).get() > CValue(0)) {
        Var(self, v_waterjump) -= 1;
    } else {
        Var(self, v_waterjump) = 0;
    }
    frame.line(84);
    // This comes last so that it overrides any stroke made above and a submerged player hovers
    // while a dialog is open.
    if (Global(gv_underwater).get() > CValue(0) && Global(gv_dialog).get() != CValue("")) Builtin(self, b_vspeed) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_dive, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_dive) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_dive", &Script);
GameGlobalScript g_file("scr_player_dive", 10, &FileInit);

}  // namespace
