// scr_player_jump: starts jumps (ground, air, ladder, moon), counts the down hold for
// dropping through one-way platforms, refills the air jump on water, stops upward motion
// under a ceiling, and leaves the jump flash with its trail of after-images.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Works through the player's instance variables in a fixed order: down hold, water refill, jump or
// drop, ceiling stop, flash. Later stages rely on earlier ones: the jump test reads the
// pmov_down_set and djump just updated, the ceiling stop can cancel the speed a jump has just set,
// and the flash looks at the djump that is left. In GameMaker y grows downward, so a negative
// vspeed is upward.
bool Meets(ScriptFrame& frame, ZMObjectBase* self, const CValue& dx, const CValue& dy) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get() + dx, Builtin(self, b_y).get() + dy, obj::solid_ground)
        .truth();
}

// One flash effect at the player, one layer in front of it; the one-jump look when djump is 1.
void Flash(ScriptFrame& frame, ZMObjectBase* self, int32_t object, int32_t sprite) {
    const CValue made = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                   Builtin(self, b_depth).get() - CValue(10), object);
    if (Var(self, v_djump).get() == CValue(1))
        for (ZMObjectBase* fx : frame.with(made)) Builtin(fx, b_sprite_index) = sprite;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_jump, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_pmov_down).get() > CValue(0) &&
        Var(self, v_pmov_left).get() + Var(self, v_pmov_right).get() == CValue(0)) {
        // Six steps raise the count from 0 to 6 and the seventh sets pmov_down_set. Releasing down
        // or pressing a side clears both, so the hold must be unbroken.
        if (Var(self, v_pmov_down_hold).get() < CValue(6)) {
            Var(self, v_pmov_down_hold) += 1;
        } else {
            Var(self, v_pmov_down_set) = 1;
        }
    } else {
        Var(self, v_pmov_down_hold) = 0;
        Var(self, v_pmov_down_set) = 0;
    }
    frame.line(11);
    if (Var(self, v_onwater).get() > CValue(0)) Var(self, v_djump) = 1;
    frame.line(12);
    // Lets a climbing player jump off sideways without ground_jump or djump; holding up rules it
    // out.
    const bool sideJump = Var(self, v_climbing).get() > CValue(0) && Var(self, v_pmov_up).get() == CValue(0) &&
                          Var(self, v_pmov_left).get() + Var(self, v_pmov_right).get() > CValue(0);
    frame.line(14);
    if (Var(self, v_pmov_jump_press).get() == CValue(1) &&
        Var(self, v_ground_jump).get() + Var(self, v_djump).get() + CValue(sideJump ? 1 : 0) > CValue(0)) {
        // In water a press just restores the air jump; vspeed, flash and sound are left alone.
        if (Var(self, v_inwater).get() != CValue(0)) {
            Var(self, v_djump) = 1;
        } else {
            frame.line(18);
            // The air jump is not charged when ground lies 6 pixels below, or 2 below and 3 back
            // against pmov_dir, so a press just before landing or just past an edge keeps it.
            if (Var(self, v_djump).get() > CValue(0) && Var(self, v_ground).get() == CValue(0)) {
                const bool below = Meets(frame, self, 0, 6);
                const bool ledge = Meets(frame, self, -Var(self, v_pmov_dir).get() * CValue(3), 2);
                if (!below && !ledge) Var(self, v_djump) -= 1;
            }
            frame.line(23);
            // A sum of 2 means standing on a platform with down held long enough; the upward speed
            // is then withheld so the drop branch can act on a later step.
            if (Var(self, v_onplatform).get() + Var(self, v_pmov_down_set).get() < CValue(2)) {
                if (Var(self, v_ground).get() > CValue(0) && Global(gv_rain).get() > CValue(0) &&
                    !frame.call(fn_scrInstanceExists, obj::o_fx_groundstomp).truth())
                    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0,
                               obj::o_fx_groundstomp);
                if (Global(gv_iMoon).get() > CValue(0)) {
                    // With ground at 1 this gives -3, in the air -4.
                    Builtin(self, b_vspeed) = -(CValue(4) - Var(self, v_ground).get());
                } else if (Var(self, v_climbing).get() != CValue(0)) {
                    // The floor is taken before the sign, so a jump_height of 7 gives 3.5, then 3,
                    // then -3 rather than -4.
                    Builtin(self, b_vspeed) = -frame.call(fn_floor, Var(self, v_jump_height).get() * CValue(0.5));
                } else {
                    Builtin(self, b_vspeed) = -Var(self, v_jump_height).get();
                }
            }
            frame.line(35);
            Var(self, v_jumpFlash) = 1;
            frame.call(fn_scr_sfx, 13);
        }
    } else if (Var(self, v_onplatform).get() + Var(self, v_pmov_down_set).get() + Var(self, v_pmov_jump).get() ==
               CValue(3)) {
        frame.line(40);
        Builtin(self, b_y) += 2;
        Builtin(self, b_vspeed) += 2;
        if (DebugLog_On())
            frame.call(fn_scr_debugmsg, CValue("JTP PLAYERSIDE ") + frame.call(fn_string, Var(self, v_onplatform).get()));
    }
    frame.line(45);
    // Has to follow the jump code, so that a jump begun directly under a ceiling is stopped in the
    // same step.
    if (Builtin(self, b_vspeed).get() < CValue(0) && Meets(frame, self, 0, -1)) Builtin(self, b_vspeed) = 0;
    frame.line(47);
    // While djump is 0 this block is skipped and jumpFlash keeps its value instead of fading.
    if (Var(self, v_djump).get() > CValue(0)) {
        if (Var(self, v_jumpFlash).get() == CValue(1)) Flash(frame, self, obj::o_player_jumpfx2, spr::spr_308);
        if (Var(self, v_jumpFlash).get() > CValue(0)) {
            // Taking 0.05 from 1 gives about twenty after-images, and moves the value off 1 so the
            // first effect is not repeated.
            Var(self, v_jumpFlash) -= 0.05;
            Flash(frame, self, obj::o_player_jumpflash, spr::spr_1341);
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_jump, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_jump) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_jump", &Script);
GameGlobalScript g_file("scr_player_jump", 10, &FileInit);

}  // namespace
