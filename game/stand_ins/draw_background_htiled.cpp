// Stand-in for draw_background_htiled(sprite, x, y): draws frame 0 of the
// sprite in a row of copies at height y across the view's width, one copy's
// left edge on x's grid.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_sprite_get_width("sprite_get_width");
GameFunction fn_draw_sprite("draw_sprite");
GameVariable v_view_x("view_x");
GameVariable v_view_xw("view_xw");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_draw_background_htiled", self, other, result, argc, argv);
    frame.line(1);
    const double w = frame.call(fn_sprite_get_width, frame.arg(0)).real();
    if (!(w > 0)) return frame.ret();
    const double left = Global(v_view_x).get().real();
    const double right = Global(v_view_xw).get().real();
    double at = left + std::fmod(frame.arg(1).real() - left, w) - w;
    for (; at < right; at += w) frame.call(fn_draw_sprite, frame.arg(0), 0, at, frame.arg(2));
    return frame.ret();
}

GameScript g_script("draw_background_htiled", &Script);

}  // namespace
