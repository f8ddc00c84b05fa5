// scr_ui_button_step(): the step of a menu button (self). At its first step
// a page's button goes to its column, scr_ui_xgroup(group) + l_r x 40, and
// takes the narrow plate when another button of its page stands on its line
// (buttons side by side are 80 apart); then it slides to where its page
// stands against the page shown (pages lie one view width apart). Button 6
// is a back button. The armed delete button is disarmed, and a two-press
// button's confirm cleared, when the cursor leaves its row. On the page
// shown, pointing with the mouse puts the cursor on its row, and the press
// input acts on it once the cursor has rested there for a step (so the press
// that first lights a row does not also press it).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"

namespace {

constexpr int32_t kBack = 6;
constexpr int32_t kDeleteSlot = 8;

// Whether another button of the same page stands at the same height.
bool SharesItsLine(ScriptFrame& frame, ZMObjectBase* me, const CValue& group) {
    const CValue y = Builtin(me, b_y).get();
    bool shared = false;
    for (ZMObjectBase* button : frame.with(obj::o_button))
        if (button != me && Var(button, v_group).get() == group && Builtin(button, b_y).get() == y) shared = true;
    return shared;
}

RValue ScrUiButtonStep(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_button_step, self, other, argc, args);
    const CValue group = Var(self, v_group).get();
    frame.line(1);
    if (Var(self, v_placed).get() == CValue(0)) {
        if (group != CValue(0)) {
            if (SharesItsLine(frame, self, group)) Builtin(self, b_sprite_index) = spr::spr_menubutton_side;
            Var(self, v_xhome) = frame.call(fn_scr_ui_xgroup, group) + Var(self, v_l_r).get() * CValue(40);
            Builtin(self, b_x) = Var(self, v_xhome).get() -
                                 (Global(gv_menu_group).get() - CValue(1)) * Global(gv_view_w).get();
        }
        Var(self, v_placed) = 1;
    }
    frame.line(2);
    if (Var(self, v_butid).get() == CValue(kBack)) Var(self, v_back) = 1;
    frame.line(3);
    if (group != CValue(0)) {
        const CValue target =
            Var(self, v_xhome).get() - (Global(gv_menu_group).get() - CValue(1)) * Global(gv_view_w).get();
        const CValue gap = target - Builtin(self, b_x).get();
        if (frame.call(fn_abs, gap) < CValue(1)) Builtin(self, b_x) = target;
        else Builtin(self, b_x) = Builtin(self, b_x).get() + gap * CValue(0.25);
    }
    const bool active = group == CValue(0) || group == Global(gv_menu_group).get();
    frame.line(4);
    const bool onRow = active && Global(gv_rido).get() == Var(self, v_rid).get();
    if (!onRow) {
        if (Var(self, v_butid).get() == CValue(kDeleteSlot) && Global(gv_killslot).get() > CValue(0))
            Global(gv_killslot) = 0;
        Var(self, v_confirm) = 0;
    }
    frame.line(5);
    if (active && frame.call(fn_scr_mouseover) > CValue(0)) Global(gv_rido) = Var(self, v_rid).get();
    frame.line(6);
    const bool rested = Var(self, v_armed).get() > CValue(0);
    const bool selected = active && Global(gv_rido).get() == Var(self, v_rid).get();
    if (selected && rested && Global(gv_move_press).get() > CValue(0)) frame.call(fn_scr_ui_button_press);
    frame.line(7);
    const CValue shown = Var(self, v_group).get();
    const bool still = shown == CValue(0) || shown == Global(gv_menu_group).get();
    Var(self, v_armed) = still && Global(gv_rido).get() == Var(self, v_rid).get() ? 1 : 0;
    return frame.ret();
}

GameScript g_script("scr_ui_button_step", &ScrUiButtonStep);

}  // namespace
