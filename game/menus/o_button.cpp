// o_button: one menu button. Create gives the defaults its creator's code
// replaces (page, row, button, back mark, sideways offset); Step is
// scr_ui_button_step; Draw shows the button with its label, selected while
// the menu cursor is on its row, and the back input's glyph beside a back
// button when a pad is in use.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kGrey = 8421504;
constexpr double kRed = 4210943;
constexpr int32_t kFont = 11;
constexpr int32_t kDeleteSlot = 8;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_button_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    for (const GameVariable* v : {&v_group, &v_rid, &v_butid, &v_back, &v_l_r, &v_confirm, &v_placed, &v_armed})
        Var(self, *v) = 0;
    frame.line(2);
    Var(self, v_xhome) = Builtin(self, b_x).get();
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_button_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_ui_button_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_button_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_butid).get() == CValue(0)) return;
    const CValue group = Var(self, v_group).get();
    const bool active = group == CValue(0) || group == Global(gv_menu_group).get();
    const bool selected = active && Global(gv_rido).get() == Var(self, v_rid).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(2);
    frame.call(fn_draw_sprite_ext, Builtin(self, b_sprite_index).get(), selected ? 1 : 0, x, y, 1, 1, 0, kWhite,
               active ? 1 : 0.5);
    frame.line(3);
    const bool armed = Var(self, v_confirm).get() > CValue(0) ||
                       (Var(self, v_butid).get() == CValue(kDeleteSlot) && Global(gv_killslot).get() > CValue(0));
    const double colour = armed ? kRed : (selected ? kWhite : kGrey);
    frame.call(fn_draw_text_pixel, frame.call(fn_scr_ui_button_label), x, y - CValue(3), 1, 1, colour, 1, 0, kFont);
    frame.line(4);
    // The back input is the pad's B (frame 3), or A (frame 0) where the pad
    // swaps them, 8 left of the plate's left edge.
    if (Var(self, v_back).get() > CValue(0) && Global(gv_control_input).get() > CValue(1)) {
        const bool swapped = Global(gv_switch_os).get() == CValue(1) || Global(gv_control_gptype).get() == CValue(2);
        const CValue left = x - Builtin(self, b_sprite_width).get() * CValue(0.5);
        frame.call(fn_draw_sprite, frame.call(fn_scr_ui_buttonsprite), swapped ? 0 : 3, left - CValue(8), y);
    }
}

GameEvent g_create("o_button", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_button", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_button", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
