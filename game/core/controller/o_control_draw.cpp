// o_control Draw: the aim marker over the targeted or nearest enemy, the
// inventory and credits drawing, the pause menu of a stage (its buttons, the
// backdrop and the stage name sliding in), the remapping screens of the
// menu, the debug marker, the browser build's controls picture and the best
// times of the two record rooms.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

// The pause menu's buttons: the variable that keeps each, its offset below
// the view centre, and the button's rid and butid.
struct PauseButton {
    // Holds which variable to use, not its value, so one table serves the instance: the value is
    // looked up with Var(self, *slot) at each use.
    GameVariable* slot;
    int32_t offset;
    int32_t rid;
    int32_t butid;
};
// Rows stand 24 apart, at -40, -16, 8 and 32; the next place, 56, stays empty and the last button
// sits at 80. v_menubut5 has no entry, so PauseMenu does not create a button for it.
const PauseButton kPauseButtons[] = {
    {&v_menubut1, -40, 1, 9}, {&v_menubut2, -16, 2, 10}, {&v_menubut3, 8, 3, 11},
    {&v_menubut4, 32, 4, 12}, {&v_menubut6, 80, 5, 14},
};
// Wider than the creation table: v_menubut5 is listed too, so closing the menu also clears a
// button that was put there by other means.
GameVariable* const kAllButtons[] = {&v_menubut1, &v_menubut2, &v_menubut3, &v_menubut4, &v_menubut5, &v_menubut6};

// Draws an aim marker sprite at an instance's aim point.
void DrawMarker(ScriptFrame& frame, ZMObjectBase* self, const CValue& target, int32_t sprite) {
    // The result is indexed as a pair, x at 0 and y at 1.
    const CValue point = frame.call(fn_scrAutoAimPositionObject, target);
    // A step of 0.2 shows each sprite frame for about five draws. The counter is not wrapped here,
    // because draw_sprite wraps an image number past the last frame.
    Var(self, v_mapAnim) += 0.2;
    frame.call(fn_draw_sprite, sprite, frame.call(fn_floor, Var(self, v_mapAnim).get()), point[0], point[1]);
}

// Draws at most one marker per frame. With auto-aim on and a target above 0 the target gets its
// own sprite; otherwise a different sprite marks the candidate, and only within range.
void AimMarker(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue target = Global(gv_autoAimTarget).get();
    if (Global(gv_autoAim).get() > CValue(0) && target > CValue(0)) {
        DrawMarker(frame, self, target, spr::auto_aim_marker);
        return;
    }
    if (!frame.call(fn_instance_exists, obj::enemy_parent).truth()) return;
    // With auto-aim on, this point is reached only when the target is not above 0, so the
    // candidate is that same value and the existence test decides. The nearest enemy is searched
    // for only with auto-aim off.
    const CValue candidate = Global(gv_autoAim).get() > CValue(0)
                                 ? target
                                 : frame.call(fn_instance_nearest, Global(gv_playerx).get(), Global(gv_playery).get(),
                                              obj::enemy_parent);
    // Keeps scrAutoAimPositionObject from being asked about an instance that is not there.
    if (!frame.call(fn_instance_exists, candidate).truth()) return;
    const CValue point = frame.call(fn_scrAutoAimPositionObject, candidate);
    const CValue distance =
        frame.call(fn_point_distance, Global(gv_playerx).get(), Global(gv_playery).get(), point[0], point[1]);
    // The range is measured from the player to the aim point, not to the enemy's own position, and
    // a distance equal to the range is already too far. Out of range the animation counter stands
    // still as well.
    if (distance < Global(gv_autoAimRange).get()) {
        Var(self, v_mapAnim) += 0.2;
        frame.call(fn_draw_sprite, spr::spr_585, frame.call(fn_floor, Var(self, v_mapAnim).get()), point[0], point[1]);
    }
}

// The pause menu creates a button only while its variable is 0: a button
// destroyed by someone else keeps its variable and is not recreated while
// the game stays paused.
void PauseMenu(ScriptFrame& frame, ZMObjectBase* self) {
    for (const PauseButton& b : kPauseButtons) {
        if (Var(self, *b.slot).get() != CValue(0)) continue;
        // The offset counts from the view's vertical centre: -40 puts the button 40 above it. The
        // very low depth places the button in front of instances with higher depths.
        const CValue button = frame.call(fn_scr_create_depth, Global(gv_view_xw2).get(),
                                         Global(gv_view_yh2).get() + CValue(b.offset), -95000, obj::o_button);
        Var(self, *b.slot) = button;
        // The new id selects just this one button, and both values are written only after
        // scr_create_depth has returned.
        for (ZMObjectBase* made : frame.with(button)) {
            Var(made, v_rid) = b.rid;
            Var(made, v_butid) = b.butid;
        }
    }
    frame.call(fn_draw_sprite_ext, spr::spr_869, 0, Global(gv_view_x).get() - CValue(8),
               Global(gv_view_y).get() - CValue(8), 1, 1, 0, 16777215, 0.5);
    // From the 300 set by ClosePauseMenu, 10 less per draw brings the name to rest after 30 draws.
    if (Var(self, v_initdiff).get() > CValue(0)) Var(self, v_initdiff) -= 10;
    const CValue name = frame.call(fn_scr_stage_get_name, Builtin(self, b_room).get());
    const CValue centre = Global(gv_view_xw2).get();
    const CValue spread = Var(self, v_initdiff).get();
    // The two x positions lie equally far left and right of the centre and meet there when the
    // spread reaches 0. At a spread of 100 they are 200 apart.
    frame.call(fn_draw_text_scanlines, name, centre - spread, Global(gv_view_y).get() + CValue(24), centre + spread, 1,
               1, 1, 16777215, 1, 0, 0);
    if (frame.call(fn_audio_is_playing, snd::rain).truth()) frame.call(fn_audio_stop_sound, snd::rain);
}

// Runs on each draw without a pause menu, not just once on closing. That keeps the slide distance
// at 300, ready for the next pause.
void ClosePauseMenu(ScriptFrame& frame, ZMObjectBase* self) {
    Var(self, v_initdiff) = 300;
    for (GameVariable* slot : kAllButtons) {
        const CValue button = Var(self, *slot).get();
        // Empty slots and vanished buttons are passed over, so instance_destroy gets only an id
        // that scrInstanceExists has accepted.
        if (button == CValue(0) || !frame.call(fn_scrInstanceExists, button).truth()) continue;
        frame.call(fn_instance_destroy, button);
        // Zero marks the slot as free, which is what lets PauseMenu create the button again.
        Var(self, *slot) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_can_init).get() != CValue(1)) return;
    const CValue room = Builtin(self, b_room).get();
    frame.line(2);
    if (Global(gv_loading).get() == CValue(0) && Global(gv_stage).get() > CValue(0)) AimMarker(frame, self);
    frame.line(20);
    frame.call(fn_scr_inv_draw);
    frame.call(fn_scr_ui_credits);
    frame.line(22);
    // Both conditions are needed: a pause outside a stage takes the closing branch and shows no
    // menu.
    if (Global(gv_stage).get() > CValue(0) && Global(gv_pause).get() > CValue(0)) {
        PauseMenu(frame, self);
    } else {
        ClosePauseMenu(frame, self);
    }
    frame.line(40);
    if (room == CValue(rm::rm_menu)) {
        if (Global(gv_menu_group).get() == CValue(7)) frame.call(fn_scr_control_remap, 0);
        if (Global(gv_menu_group).get() == CValue(9)) frame.call(fn_scr_control_remap, 1);
        // Detects a change of menu group, so v_ialp is reset once per change and not on each draw.
        if (Var(self, v_igroup).get() != Global(gv_menu_group).get()) {
            Var(self, v_ialp) = 0;
            Var(self, v_igroup) = Global(gv_menu_group).get();
        }
    }
    frame.line(46);
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_sprite, spr::spr_480, 0, Global(gv_playerx).get(), Global(gv_playery).get());
    frame.line(48);
    if (Global(gv_html).get() > CValue(0) && room == CValue(rm::rm_menu)) {
        // Frame 0 is the base; frame 3 for an active pad or frame 2 otherwise is drawn over it at
        // the same place.
        frame.call(fn_draw_sprite, spr::browser_overlay, 0, 0, 216);
        const bool pad = Global(gv_control_input).get() == CValue(2) && Global(gv_gpactive).get() > CValue(0);
        frame.call(fn_draw_sprite, spr::browser_overlay, pad ? 3 : 2, 0, 216);
    }
    frame.line(52);
    if (room == CValue(rm::rm_saveslot) || room == CValue(rm::rm_stats)) {
        const CValue best = Global(gv_time_best).get();
        bool any = false;
        // One time above 0 is enough to show the records; with all four at 0 nothing is drawn.
        for (int32_t i = 0; i < 4; ++i) any = any || best[i] > CValue(0);
        if (any) {
            const int32_t y = room == CValue(rm::rm_stats) ? 172 : 168;
            // The global list only decides whether to draw. The values shown come from the
            // controller's own four variables.
            frame.call(fn_scrDrawRecords, 188, y, Var(self, v_time0).get(), Var(self, v_time1).get(),
                       Var(self, v_time2).get(), Var(self, v_time3).get());
        }
    }
}

GameEvent g_draw("o_control", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
