// o_stage_hammer: a stamping hammer that drives its own cycle: a damage window
// for a player in its stamp, a stamp sound and shake for a player close by, a
// jam at frame 31 while an enemy stands under it or a dialogue is open, and a
// slower, weaker frozen cycle under a cryo shot.
#include <algorithm>
#include <cmath>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// The frame a jammed hammer holds.
constexpr double kJamFrame = 31;

// Keeps the cycle position in v_img, a fractional frame number, because image_speed is 0 and Draw
// sets the shown frame itself.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hammer_Create_0, self, other);
    frame.line(1);
    // Starting at 0 or 18 puts hammers at different points of the cycle, so that they do not all
    // stamp together.
    Var(self, v_img) = frame.call(fn_choose, 0, 18);
    Var(self, v_canfx) = 1;
    Var(self, v_freeze) = 0;
    Var(self, v_freeze_time) = 0;
    Var(self, v_oov) = 0;
    frame.line(2);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_alarm, 0) = 10;
    frame.call(fn_scrScanInit);
}

// Refreshes the out-of-view flag and rearms itself, since an alarm fires once per setting. Draw
// skips all work while the flag is set, so a hammer may wake up to ten frames late.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hammer_Alarm_0, self, other);
    frame.line(1);
    Var(self, v_oov) = frame.call(fn_scr_outofview);
    Builtin(self, b_alarm, 0) = 10;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hammer_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_oov).get() == CValue(0)) frame.call(fn_scrScanStep);
}

// Tells whether the hammer must hold still. Enemies matter to an upright hammer alone; a dialogue
// stops it at any angle.
bool Jammed(ScriptFrame& frame, ZMObjectBase* self) {
    bool blocked = false;
    const CValue y = Builtin(self, b_y).get();
    if (frame.call(fn_scrInstanceExists, obj::hammer_jam_parent).truth() && Builtin(self, b_image_angle).get() == CValue(0)) {
        const CValue enemy = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), y, obj::hammer_jam_parent);
        // Only the nearest enemy is tested, and the distance runs between collision boxes, not
        // origins.
        if (frame.call(fn_instance_exists, enemy).truth() &&
            frame.call(fn_distance_to_object, enemy).real() < 48) {
            CValue ey;
            for (ZMObjectBase* it : frame.with(enemy)) ey = Builtin(it, b_y).get();
            // For a hammer at y 200 the enemy's y must lie between 136 and 208, both ends
            // excluded.
            if (ey < y + CValue(8) && ey > y - CValue(64)) blocked = true;
        }
    }
    if (Global(gv_dialog).get() != CValue("")) blocked = true;
    return blocked;
}

// Advances the cycle by one draw, then handles the sound and the damage for the new position.
void Stamp(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    const CValue freeze = Var(self, v_freeze).get();
    if (Var(self, v_img).get() < Builtin(self, b_image_number).get()) {
        // Freeze is 0 or 1, giving 0.4 or 0.1 frames per draw: 36 frames take about 90 draws, or
        // 360 when frozen.
        Var(self, v_img) += CValue(0.4) - CValue(0.3) * freeze;
    } else {
        Var(self, v_img) = 0;
        // Rearmed at the wrap, so the stamp sounds at most once per cycle.
        Var(self, v_canfx) = 1;
    }
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    frame.line(21);
    const double dPlayer = frame.call(fn_distance_to_point, px, py).real();
    // The point has the hammer's own x and the player's y, so this measures the vertical gap
    // alone.
    const double dColumn = frame.call(fn_distance_to_point, x, py).real();
    const CValue img = Var(self, v_img).get();
    frame.line(22);
    if (dColumn < 24 && dPlayer < 48 && x > Global(gv_view_x).get() - CValue(8) &&
        x < Global(gv_view_xw).get() + CValue(8) && y > Global(gv_view_y).get() && y < Global(gv_view_yh).get() &&
        img > CValue(7) && Var(self, v_canfx).get() == CValue(1)) {
        frame.call(fn_scr_sfx, 47);
        // Shake fades with distance: 1.4 at 0 px, 1.2 at 24 px and close to 1 just under 48 px. A
        // frozen hammer sounds but does not shake.
        if (freeze == CValue(0)) Global(gv_screenshake) = 1 + 0.4 * (48 - dPlayer) / 48;
        Var(self, v_canfx) = 0;
    }
    frame.line(23);
    // Damage is dealt on each draw inside this window, not once per stamp.
    if (img > CValue(5) && img < CValue(15)) {
        CValue damage = 10;
        // An upright, unflipped, unfrozen hammer deals 100, or the player's whole health above
        // difficulty 1; a turned or scaled one stays at 10.
        if (Builtin(self, b_image_yscale).get() == CValue(1) && Builtin(self, b_image_angle).get() == CValue(0) &&
            freeze == CValue(0)) {
            damage = 100;
            if (Global(gv_hardmode).get() > CValue(1)) damage = Global(gv_player_hp).get();
        }
        if (freeze > CValue(0)) damage = 4;
        if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
            // A shielded player pays double through the other call: damage 10 becomes -20 there
            // instead of -10 health.
            if (Global(gv_player_shield).get() > CValue(0))
                frame.call(fn_scr_psimod, CValue(-2) * damage);
            else
                frame.call(fn_scr_hpup, -damage);
        }
    }
}

// Draws the hammer and then runs its cycle, so a paused hammer is still shown. The checks narrow
// step by step: flagged out of view, outside the view borders, then game stopped, loading or
// camera moving.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hammer_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_oov).get() != CValue(0)) return;
    frame.line(2);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    // Opacity runs from 0.4 at blink 0 to 1 at blink 1.
    if (Var(self, v_freeze).get() == CValue(1))
        frame.call(fn_draw_sprite_ext, spr::hammer_ice_overlay, Builtin(self, b_image_index).get(), x, y,
                   Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
                   Builtin(self, b_image_angle).get(), 16777215, CValue(0.4) + CValue(0.6) * Global(gv_blink2).get());
    frame.line(4);
    if (!(x + CValue(16) > Global(gv_view_x).get() && y + CValue(32) > Global(gv_view_y).get() &&
          x - CValue(16) < Global(gv_view_xw).get() && y - CValue(32) < Global(gv_view_yh).get()))
        return;
    frame.line(5);
    if (Global(gv_stop).get() != CValue(0) || Global(gv_loading).get() != CValue(0) ||
        Global(gv_stage_camx).get() + Global(gv_stage_camy).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(6);
    // Sets the timer rather than adding to it, so repeated shots do not pile up. Difficulty 2
    // gives 200 draws.
    if (Global(gv_player_cryo).get() > CValue(0) && frame.call(fn_place_meeting, x, y, obj::o_bullet_charge).truth())
        Var(self, v_freeze_time) = CValue(300) - CValue(50) * Global(gv_hardmode).get();
    if (Var(self, v_freeze_time).get() > CValue(0)) {
        Var(self, v_freeze_time) -= 1;
        Var(self, v_freeze) = 1;
    } else {
        Var(self, v_freeze) = 0;
    }
    frame.line(7);
    // A frozen hammer ignores the jam and keeps cycling slowly.
    if (Jammed(frame, self) && Var(self, v_freeze).get() != CValue(1)) {
        frame.line(8);
        // Runs one frame per draw up to the hold frame, and a position beyond it drops back: 30.6
        // goes to 31.6, then 31. Stamp is not called, so passing through frames 5 to 15 here does
        // no damage.
        Var(self, v_img) = Var(self, v_img).get() < CValue(kJamFrame) ? Var(self, v_img).get() + CValue(1)
                                                                       : CValue(kJamFrame);
    } else {
        Stamp(frame, self);
    }
    frame.line(10);
    // Rounding can give 36 just before the wrap, which in a 36-frame sprite would show frame 0
    // early; the clamp holds 35.
    Builtin(self, b_image_index) = std::clamp(std::round(Var(self, v_img).get().real()), 0.0, 35.0);
}

GameEvent g_create("o_stage_hammer", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_hammer", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("o_stage_hammer", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_hammer", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
