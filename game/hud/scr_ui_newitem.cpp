// scr_ui_newitem(): the banner that announces a new item: it holds play,
// dims the screen and shows a title over the item's stats (and the pad's
// confirm button), waits for the confirm press, fades out and clears the
// announced item. The pause menu, the inventory or leaving the stage restart it.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/draw_collection.h"
#include "game/hud/folder_names.h"

namespace {

// Works as a small state machine that moves one step per call and keeps its state in three
// variables of `self`. setHighlight latches the item, setAmbient is the fade level, and setSkip is
// the phase: 0 fading in, 1 waiting for the press, 2 fading out, 3 done. The phases advance only
// while the opening guard holds; when it fails, all three go back to 0.
constexpr double kWhite = 16777215;
constexpr int32_t kSoundNew = 155;
constexpr int32_t kTextNewWeapon = 160;
constexpr int32_t kTextNew = 330;
constexpr int32_t kTextEquipment = 189;
constexpr int32_t kAbility = 51;

bool Between(const CValue& v, double low, double high) { return v >= CValue(low) && v <= CValue(high); }

}  // namespace

RValue ScrUiNewitem(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_newitem, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_highlight).get() > CValue(0) && Global(gv_pause).get() == CValue(0) &&
          Global(gv_stage).get() > CValue(0) && Global(gv_inventory).get() == CValue(0))) {
        // Also the normal end of a banner: phase 3 zeroes gv_highlight, so the next call lands
        // here and readies the state. If gv_highlight is still set, the sound and the fade-in
        // start over.
        Var(self, v_setHighlight) = 0;
        Var(self, v_setAmbient) = 0;
        Var(self, v_setSkip) = 0;
        return frame.ret();
    }
    frame.line(2);
    Global(gv_stoptime) = 1;
    frame.line(3);
    if (Var(self, v_setHighlight).get() == CValue(0)) {
        frame.call(fn_scr_sfx, kSoundNew);
        // The first call only plays the sound and latches the item; drawing starts on the next.
        // The latch keeps the item known on the call that zeroes gv_highlight.
        Var(self, v_setHighlight) = Global(gv_highlight).get();
    } else {
        frame.line(4);
        const CValue cx = Global(gv_view_w).get() / CValue(2);
        const CValue cy = Global(gv_view_h).get() / CValue(2);
        frame.line(5);
        const bool german = Global(gv_language).get() == CValue(1);
        const CValue t1 = frame.call(fn_scr_text, kTextNewWeapon);
        const CValue t2 = german ? CValue("NEUE") : frame.call(fn_scr_text, kTextNew);
        const CValue t3 = frame.call(fn_scr_text, kTextEquipment);
        const CValue t4 = german ? CValue("FÄHIGKEIT FREIGESCHALTET") : CValue("ABILITY UNLOCKED");
        frame.line(6);
        const CValue ambient = Var(self, v_setAmbient).get();
        if (Var(self, v_setSkip).get() < CValue(2)) {
            if (ambient < CValue(1)) Var(self, v_setAmbient) = ambient + CValue(0.02);
            else Var(self, v_setSkip) = 1;
        } else if (ambient > CValue(0)) {
            // The fixed 0.05 carries the level past 0, which the 5 percent share alone would never
            // reach: 1 becomes 0.9, then 0.805, and drops below 0 on the 14th step.
            Var(self, v_setAmbient) = ambient - (ambient * CValue(0.05) + CValue(0.05));
        } else {
            Var(self, v_setSkip) = 3;
            Global(gv_highlight) = 0;
        }
        const CValue fade = Var(self, v_setAmbient).get();
        frame.line(7);
        frame.call(fn_draw_sprite_ext, spr::banner_dimming_layer, 0, -12, -12, 14, 9, 0, kWhite, fade * CValue(0.8));
        frame.line(8);
        const CValue item = Var(self, v_setHighlight).get();
        CValue title = german ? CValue("NEUES ITEM") : frame.call(fn_string, t2) + CValue(" ITEM");
        // The two ranges and kAbility do not overlap, so at most one of these tests replaces the
        // default title.
        if (Between(item, 17, 43)) title = frame.call(fn_string, t2) + CValue(" ") + frame.call(fn_string, t3);
        if (Between(item, 60, 75)) title = t1;
        if (item == CValue(kAbility)) title = t4;
        frame.line(9);
        frame.call(fn_draw_text_pixel, title, cx, cy - CValue(84) - CValue(4) * fade, 1, 1, kWhite, fade, 0, 1);
        frame.line(10);
        frame.call(fn_scrInvItemStats, item, cx, cy + CValue(4) * fade, Global(gv_highlightColor).get(), fade);
        frame.line(11);
        if (Global(gv_control_input).get() == CValue(2)) {
            const CValue sprite = frame.call(fn_scr_ui_buttonsprite);
            int32_t image = 1;
            if (Global(gv_switch_os).get() > CValue(0)) image = 3;
            // Tested last so that it wins: a gptype below 2 gives image 0 even when gv_switch_os
            // has just chosen 3.
            if (Global(gv_xboxone).get() > CValue(0) || Global(gv_control_gptype).get() < CValue(2)) image = 0;
            frame.call(fn_draw_sprite_ext, sprite, image, cx, cy + CValue(72), 1, 1, 0, kWhite, fade);
        }
    }
    frame.line(12);
    // Runs after the fade step, so a press counts from the very call that completes the fade-in;
    // earlier presses are ignored.
    if (Var(self, v_setSkip).get() == CValue(1) && Global(gv_move_press).get() > CValue(0)) Var(self, v_setSkip) = 2;
    return frame.ret();
}

namespace {
GameScript g_script("scr_ui_newitem", &ScrUiNewitem);
}  // namespace
