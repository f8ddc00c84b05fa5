// scr_control_color(): in the menu room, the hue of the menu highlight colour
// swings slowly between turning points picked at random, one step every
// tenth of a second.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Works as a countdown in front of a two-state swing: while colorchange is above 0 a call only
// lowers it, otherwise the hue moves one step or turns round. c_bmcoset holds the direction,
// nonzero for falling, and each turn draws the limit for the opposite swing. The colour is then
// rebuilt from the hue and the countdown is refilled.
RValue ScrControlColor(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_color, self, other, argc, args);
    frame.line(1);
    if (Builtin(self, b_room).get() != CValue(rm::rm_menu)) return frame.ret();
    frame.line(2);
    if (Var(self, v_colorchange).get() > CValue(0)) {
        Var(self, v_colorchange) -= 1;
        return frame.ret();
    }
    frame.line(3);
    if (Var(self, v_c_bmcoset).get() != CValue(0)) {
        if (Global(gv_c_blumorph_col).get() <= Var(self, v_c_bmcomin).get()) {
            // The turn itself leaves the hue alone. The ranges 110 to 120 and 130 to 170 do not
            // overlap, so a drawn lower limit stays below a drawn upper one.
            Var(self, v_c_bmcomax) = frame.call(fn_irandom_range, 130, 170);
            Var(self, v_c_bmcoset) = 0;
        } else {
            Global(gv_c_blumorph_col) -= 1;
        }
    } else if (Global(gv_c_blumorph_col).get() < Var(self, v_c_bmcomax).get()) {
        Global(gv_c_blumorph_col) += 1;
    } else {
        Var(self, v_c_bmcomin) = frame.call(fn_irandom_range, 110, 120);
        Var(self, v_c_bmcoset) = 1;
    }
    frame.line(4);
    Global(gv_c_blumorph) = frame.call(fn_make_colour_hsv, Global(gv_c_blumorph_col).get(), 240, 120);
    frame.line(5);
    // At a room speed of 60 this gives 6, so six calls count down before the next step.
    Var(self, v_colorchange) = Builtin(self, b_room_speed).get() * CValue(0.1);
    return frame.ret();
}

GameScript g_script("scr_control_color", &ScrControlColor);

}  // namespace
