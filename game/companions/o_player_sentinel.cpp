// o_player_sentinel: the healing companion. It hovers behind the player and
// faces it; while the player is hurt and idle it comes close every 300 drawn
// frames and heals it through a flickering beam for 200 frames. After its
// creation it shows a badge with its strength.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/companions/companion_motion.h"
#include "game/companions/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Moves the sentinel in BeginStep and runs the healing in Draw, with v_healNow as the link between
// them. Draw counts a cool-down and then loads v_healNow; BeginStep sees it above 0 and aims for a
// point close to the player; once in reach, HealStep draws the beam, heals and counts v_healNow
// down. The healing timers therefore count drawn frames, while position and facing change in
// steps.
constexpr double kBeamColour = 16776960;
constexpr double kHover = 8;
constexpr double kHoverStep = 0.1;
constexpr double kGlide = 0.01;
constexpr double kBurst = 200;
// The resting point is 64 px to the side of the player and the healing point 12 px, so a burst
// normally has to bring the sentinel in first.
constexpr double kHealReach = 48;
constexpr double kHealStep = 0.01;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_sentinel_Create_0, self, other);
    frame.line(1);
    Companion_Start(self);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(12);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::beam_light, x, y, 1, kBeamColour);
    // Counted in drawn frames, apart from the healing timers.
    Var(self, v_showHp) = 320;
    Var(self, v_healCooldownInit) = 300;
    Var(self, v_healCooldown) = Var(self, v_healCooldownInit).get();
    Var(self, v_healNow) = 0;
    Var(self, v_hRange) = 0;
    Var(self, v_hRangeMin) = 12;
    Var(self, v_hRangeMax) = 28;
    Var(self, v_hRangeSet) = 0;
    frame.line(21);
    frame.call(fn_scrScanInit);
}

void BeginStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_sentinel_Step_1, self, other);
    frame.line(1);
    if (!Companion_Follows()) return;
    frame.line(3);
    const CValue playerx = Global(gv_playerx).get();
    const CValue lookDir = Global(gv_look_dir).get();
    CValue targetX = playerx - CValue(64) * lookDir;
    CValue targetY = Global(gv_playery).get() - CValue(12);
    // The close point holds until the whole burst is used up, even if the healing is interrupted.
    if (Var(self, v_healNow).get() > CValue(0)) {
        targetX = playerx - CValue(12) * lookDir;
        targetY = Global(gv_playery).get() - CValue(18);
    }
    frame.line(9);
    const CValue x = Builtin(self, b_x).get();
    // The 4 px margin stops the sentinel from flipping back and forth when nearly level with the
    // player: at x 100 it turns to -1 below 96 and back to 1 above 104.
    if (Builtin(self, b_image_xscale).get() == CValue(1) && playerx < x - CValue(4)) Builtin(self, b_image_xscale) = -1;
    if (Builtin(self, b_image_xscale).get() == CValue(-1) && playerx > x + CValue(4)) Builtin(self, b_image_xscale) = 1;
    frame.line(12);
    Companion_Hover(self, kHover, kHoverStep);
    frame.line(14);
    Companion_Glide(frame, self, targetX, targetY, kGlide, false);
    frame.line(16);
    // Comes after the glide so that the light gets the new position.
    frame.call(fn_scr_light_step, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
    frame.call(fn_scrScanStep);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_sentinel_Other_7, self, other);
    Companion_Turn(frame, self);
}

// One step of the beam's swing: up to its highest point, then between its
// bounds, each reached by easing and held for one step.
void SwingBeam(ScriptFrame& frame, ZMObjectBase* self) {
    const bool rising = Var(self, v_hRangeSet).get() == CValue(0);
    const CValue bound = rising ? Var(self, v_hRangeMax).get() : Var(self, v_hRangeMin).get();
    // The exact comparison relies on the easing ending on the bound itself, or the swing would not
    // turn. From 0 the range climbs to 28, then runs between 12 and 28; a new burst goes on from
    // the last value.
    if (Var(self, v_hRange).get() == bound)
        Var(self, v_hRangeSet) = rising ? 1 : 0;
    else
        Var(self, v_hRange) = frame.call(fn_scrLerpWox, Var(self, v_hRange).get(), bound, 0.04, 1);
}

void HealStep(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(24);
    SwingBeam(frame, self);
    frame.line(34);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue playerx = Global(gv_playerx).get();
    // The beam ends 2 px off the player's centre on the sentinel's side, or at the centre when
    // both share the same x.
    double side = 0;
    if (x > playerx) side = 2;
    if (x < playerx) side = -2;
    const CValue endX = playerx + CValue(side);
    const CValue endY = Global(gv_playery).get() - Var(self, v_hRange).get();
    frame.line(39);
    // A new random alpha for each frame makes the flicker. The draw alpha is shared state, so it
    // must go back to 1 or later drawing would be faint too.
    frame.call(fn_draw_set_alpha, frame.call(fn_random_range, 0.2, 0.4));
    frame.call(fn_draw_line_width_color, x, y, endX, endY, 1, kBeamColour, kBeamColour);
    frame.call(fn_draw_set_alpha, 1);
    // Sub-image -1 makes GameMaker use the sentinel's own current frame.
    frame.call(fn_draw_sprite, spr::companion_beam_end, -1, endX, endY);
    frame.line(43);
    frame.call(fn_scr_sfx, snd::heal);
    // A full burst passes on 200 times 0.01, which is 2 in all.
    frame.call(fn_scr_hpup, kHealStep);
    // Counted only here, so frames out of reach do not use up the burst.
    Var(self, v_healNow) -= 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_sentinel_Draw_0, self, other);
    frame.line(1);
    // When the body is not drawn, the cool-down, the burst and the badge all stand still.
    if (!Companion_Draw(frame)) return;
    frame.line(5);
    CValue busy = Global(gv_inDanger).get();
    busy += Global(gv_inventory).get();
    busy += Global(gv_player_vspeed).get();
    busy += Global(gv_player_hspeed).get();
    busy += Global(gv_stop).get();
    // Outside this condition both healing timers keep their values, and an interrupted burst later
    // resumes with what was left.
    if (Global(gv_player_hp).get() < Global(gv_player_hpmax).get() && busy == CValue(0)) {
        frame.line(7);
        if (Var(self, v_healCooldown).get() > CValue(0)) {
            // The cool-down is reloaded when a burst starts but waits for its end. With the
            // sentinel in reach, a round is 300 counting frames and 200 healing frames, the
            // loading frame being the first of the 200.
            if (Var(self, v_healNow).get() == CValue(0)) Var(self, v_healCooldown) -= 1;
        } else {
            Var(self, v_healNow) = kBurst;
            Var(self, v_healCooldown) = Var(self, v_healCooldownInit).get();
        }
        frame.line(15);
        if (Var(self, v_healNow).get() > CValue(0) &&
            frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(kHealReach))
            HealStep(frame, self);
    }
    frame.line(48);
    // Outside the health test, so the badge shows at full health too.
    if (Var(self, v_showHp).get() > CValue(0)) {
        frame.call(fn_draw_sprite, spr::companion_strength_badge, Global(gv_drone_hp)[1].get(), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get());
        Var(self, v_showHp) -= 1;
    }
}

GameEvent g_create("o_player_sentinel", EVENT_CREATE, 0, &Create);
GameEvent g_beginStep("o_player_sentinel", EVENT_STEP, EVENT_STEP_BEGIN, &BeginStep);
GameEvent g_animationEnd("o_player_sentinel", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_player_sentinel", EVENT_DRAW, 0, &Draw);

}  // namespace
