// objScanMe: a marker over a hidden object. Kept in contact with the scanner for
// 30 steps it shows a preview of the object, then creates it in its place and
// goes with a flash; an already-set unlock flag reveals it at once. Near the
// player it shows a pulsing hint.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/editor/editor_roles.h"
#include "game/scanner/folder_names.h"

namespace {

// Drawn over the marker on steps when the game is not stopped, and once more on each step of
// contact that adds to the count.
constexpr int32_t kOverlay = spr::spr_1372;
constexpr int32_t kHint = spr::spr_1034;
constexpr int32_t kDimRoom = rm::rm_stage_ionCity;  // room 109
// Distance to the player at which the hint's strength reaches 0.
constexpr double kHintRange = 128;
constexpr int32_t kWhite = 16777215;

// Sets the state that Draw works on. iUnlock is 0 while the marker waits, 1 when the reveal is due
// and 2 once it has been done.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objScanMe_Create_0, self, other);
    frame.line(1);
    Var(self, v_scanOb) = obj::o_enemy_v1;  // object 538
    Var(self, v_unlockid) = 0;
    Var(self, v_scanSet) = 0;
    // Draw adds 2 a step, so 60 stands for 30 steps of contact.
    Var(self, v_scanSetMax) = 60;
    Var(self, v_scanAngle) = 0;
    Var(self, v_iUnlock) = 0;
    Var(self, v_corrX) = 0;
    Var(self, v_corrY) = 0;
    Var(self, v_trigid) = 0;
    Var(self, v_hintAlpha) = 0;
    Var(self, v_platform) = 0;
    frame.line(12);
    // Draw runs scrScanStep on this marker, and that reads the fields zeroed here, so this must
    // come before the first Draw.
    frame.call(fn_scrScanInit);
}

// The unlock flag of the marker's id in the current stage (0 when there is none).
CValue UnlockFlag(ZMObjectBase* self) {
    const CValue rows = Global(gv_stage_unlock).get();
    const CValue stage = Global(gv_stage_id).get();
    const CValue id = Var(self, v_unlockid).get();
    // The test is written as not (stage >= 0), so a value that does not compare as 0 or more is
    // turned away as well. The array and range checks come before the indexing they protect, and
    // the row gets the same checks below.
    if (!rows.isArray() || !(stage >= CValue(0)) || stage.toInt() >= rows.length()) return CValue(0);
    const CValue row = rows[stage.toInt()];
    if (!row.isArray() || !(id >= CValue(0)) || id.toInt() >= row.length()) return CValue(0);
    return row[id.toInt()];
}

// Draws the hidden object's sprite, at the place and angle it will be created with, while the
// count is still running. An object without a sprite shows nothing.
void Preview(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue sprite = frame.call(fn_object_get_sprite, Var(self, v_scanOb).get());
    if (!frame.call(fn_sprite_exists, sprite).truth()) return;
    const CValue p = frame.call(fn_clamp, Var(self, v_scanSet).get() / Var(self, v_scanSetMax).get(), 0, 1);
    // The pulse deepens with progress. At scanSet 30 of 60, p is 0.5, so a gv_blink3 of 1 gives
    // 0.6 + 0.2 = 0.8 and a gv_blink3 of 0 gives 0.6.
    const CValue alpha = frame.call(fn_clamp, CValue(0.6) + Global(gv_blink3).get() * CValue(0.4) * p, 0, 1);
    frame.call(fn_draw_sprite_ext, sprite, 0, Builtin(self, b_x).get() + Var(self, v_corrX).get(),
               Builtin(self, b_y).get() + Var(self, v_corrY).get(), 1, 1, Var(self, v_scanAngle).get(), kWhite, alpha);
}

// Swaps the marker for the object it hides. Draw calls it in the same step in which iUnlock
// becomes 1.
void Reveal(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    Var(self, v_scanSet) = Var(self, v_scanSetMax).get();
    const CValue made = frame.call(fn_scr_create_depth, Builtin(self, b_x).get() + Var(self, v_corrX).get(),
                                   Builtin(self, b_y).get() + Var(self, v_corrY).get(), 2000, Var(self, v_scanOb).get());
    // These values are handed over after the creation call has returned, so they replace whatever
    // the new instance had set in these fields by then.
    for (ZMObjectBase* inst : frame.with(made)) {
        Var(inst, v_unlockid) = Var(self, v_unlockid).get();
        Builtin(inst, b_image_angle) = Var(self, v_scanAngle).get();
        Var(inst, v_trigid) = Var(self, v_trigid).get();
        // Copied only when the marker has one, so that a marker without a platform leaves the new
        // instance's own value alone.
        if (Var(self, v_platform).get() != CValue(0)) Var(inst, v_platform) = Var(self, v_platform).get();
    }
    Global(gv_stage_flash) = 0.3;
    frame.call(fn_scr_sfx, 76);
    // Destroying the instance does not end the running event: the line below and the hint part of
    // Draw still run for this step.
    frame.call(fn_instance_destroy);
    Var(self, v_iUnlock) = 2;
}

// Besides drawing, this event holds the marker's whole logic: the scanner step, the contact count,
// the reveal and the hint.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objScanMe_Draw_0, self, other);
    frame.line(1);
    bool show = true;
    if (Builtin(self, b_room).get() == CValue(kDimRoom)) show = false;
    if (Global(gv_hardmode).get() > CValue(1) && Global(gv_firemode).get() != CValue(0)) show = false;
    // A marker that should not show is dimmed to 0.1 rather than skipped, and the contact test
    // below does not look at show.
    Builtin(self, b_image_alpha) = show ? 1 : 0.1;
    frame.call(fn_draw_self);
    frame.call(fn_scrScanStep);
    frame.line(8);
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    if (Global(gv_stop).get() > CValue(0)) {
        Builtin(self, b_image_speed) = 0;
    } else {
        Builtin(self, b_image_speed) = 1;
        frame.call(fn_draw_sprite, kOverlay, Builtin(self, b_image_index).get(), x, y);
    }
    frame.line(15);
    if (Global(gv_firemode).get() == CValue(0) &&
        (frame.call(fn_place_meeting, x, y, editor_roles::kScanPointer).truth() ||
         frame.call(fn_place_meeting, x, y, obj::o_player).truth())) {
        // The count is not lowered when contact breaks, so the 30 steps may be spread over several
        // touches. They bring it from 0 to 60, and the next step of contact takes the other branch
        // and marks the reveal.
        if (Var(self, v_scanSet).get() < Var(self, v_scanSetMax).get()) {
            frame.call(fn_scr_sfx, 6);
            Var(self, v_scanSet) += 2;
            frame.call(fn_draw_sprite, kOverlay, Builtin(self, b_image_index).get(), x, y);
            Global(gv_stage_flash) = 0.1;
            Preview(frame, self);
        } else {
            Var(self, v_iUnlock) = 1;
        }
    }
    frame.line(30);
    // An unlockid of 0 means the marker has no flag, so flag 0 of the stage is never looked up for
    // it.
    if (Var(self, v_unlockid).get() > CValue(0) && UnlockFlag(self) > CValue(0)) Var(self, v_iUnlock) = 1;
    if (Var(self, v_iUnlock).get() == CValue(1)) Reveal(frame, self);
    frame.line(50);
    const CValue d = frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get());
    if (d < CValue(kHintRange)) {
        // Grows from 0 at the edge of the range to 1 at the player: at distance 64 it is 0.5,
        // which makes the glitch arguments 0.1 and 0.5.
        const CValue k = CValue(1) - d / CValue(kHintRange);
        frame.call(fn_scrGlitch, CValue(0.2) * k, k);
        // Takes about 40 steps to climb from 0 to 0.8.
        if (Var(self, v_hintAlpha).get() < CValue(0.8)) Var(self, v_hintAlpha) += 0.02;
        frame.call(fn_draw_sprite_ext, kHint, Builtin(self, b_image_index).get(), x, y - CValue(4), 1, 1, 0, kWhite,
                   Global(gv_blink3).get() * Var(self, v_hintAlpha).get());
    } else if (Var(self, v_hintAlpha).get() > CValue(0)) {
        // Out of range the hint is not drawn at all. Only its strength runs down, so a player who
        // soon returns finds it partly faded in.
        Var(self, v_hintAlpha) -= 0.02;
    }
}

GameEvent g_create("objScanMe", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objScanMe", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
