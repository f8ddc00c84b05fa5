// scrDrawDamage(): draws an enemy's damage counter: ten times the damage
// taken, counted up smoothly, fading in, then rising and fading out, and
// snapping back when more damage arrives.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Keeps its whole state on the caller and advances it by one step per draw, so drawing twice in a
// step doubles the speed. danumShow is the damage to show, danumValue the amount last taken note
// of, and danumCount the smoothed figure on screen. danumSet runs from 0 (fading in) through 1
// (rising and fading out) to 2 (finished), and fresh damage puts it back to 1.
RValue ScrDrawDamage(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDrawDamage, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_hp).get() < Var(self, v_hpmax).get())
        Var(self, v_danumShow) = Var(self, v_hpmax).get() - Var(self, v_hp).get();
    frame.line(3);
    // Reached before any damage, or after a finished counter whose caller is back at full health.
    // The reset returns danumSet to 0, so the next hit fades in again.
    if (Var(self, v_danumShow).get() <= CValue(0)) {
        Var(self, v_danumSet) = 0;
        Var(self, v_danumValue) = 0;
        Var(self, v_danumHeight) = 0;
        Var(self, v_danumAlpha) = 0;
        return frame.ret();
    }
    frame.line(10);
    const CValue phase = Var(self, v_danumSet).get();
    if (phase == CValue(0)) {
        if (Var(self, v_danumAlpha).get() < CValue(1)) {
            Var(self, v_danumAlpha) += 0.1;
        } else {
            Var(self, v_danumSet) = 1;
        }
    } else if (phase == CValue(1)) {
        if (Var(self, v_danumAlpha).get() <= CValue(0)) {
            Var(self, v_danumShow) = 0;
            Var(self, v_danumSet) = 2;
        } else {
            // The rise and the fade end together: 25 px at 0.25 and full opacity at 0.01 both take
            // about 100 draws.
            if (Var(self, v_danumHeight).get() < CValue(25)) Var(self, v_danumHeight) += 0.25;
            Var(self, v_danumAlpha) -= 0.01;
        }
    }
    frame.line(25);
    // Both sides are rounded, so damage too small to change the whole number does not restart the
    // counter. With the height still 0 the fade-in simply carries on.
    if (frame.call(fn_round, Var(self, v_danumShow).get()) > frame.call(fn_round, Var(self, v_danumValue).get())) {
        if (Var(self, v_danumHeight).get() > CValue(0)) {
            Var(self, v_danumHeight) = 0;
            Var(self, v_danumAlpha) = 1;
            Var(self, v_danumSet) = 1;
        }
        Var(self, v_danumValue) = Var(self, v_danumShow).get();
    }
    frame.line(33);
    // Covers a tenth of the remaining gap per draw: for 5 damage the target is 50, and from 0 the
    // count goes 5, 9.5, 13.55.
    Var(self, v_danumCount) =
        frame.call(fn_lerp, Var(self, v_danumCount).get(), Var(self, v_danumShow).get() * CValue(10), 0.1);
    frame.line(34);
    frame.call(fn_draw_number, frame.call(fn_round, Var(self, v_danumCount).get()), Builtin(self, b_x).get(),
               Builtin(self, b_y).get() - Builtin(self, b_sprite_height).get() - Var(self, v_danumHeight).get(),
               16776960, Var(self, v_danumAlpha).get() * CValue(0.6), 1);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrDrawDamage, self, other, argc, args);
    frame.line(1);
    Global(gv_scrDrawDamage) = Method_New(&ScrDrawDamage);
    return frame.ret();
}

GameScript g_script("scrDrawDamage", &ScrDrawDamage);
GameGlobalScript g_file("scrDrawDamage", 10, &FileInit);

}  // namespace
