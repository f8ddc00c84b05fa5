// scr_html_scale(): in the browser build, fits the window into the page at
// the base view's proportions, makes view 0's port the largest whole multiple
// of the base view that fits (at least one), centres the window and draws
// the interface at the base view size.
#include <algorithm>
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

RValue ScrHtmlScale(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_html_scale, self, other, argc, args);
    frame.line(1);
    if (Global(gv_html).get() != CValue(1)) return frame.ret();
    frame.line(2);
    const double w = Global(gv_setview_w).get().real();
    const double h = Global(gv_setview_h).get().real();
    const double bw = Builtin(self, b_browser_width).get().real();
    const double bh = Builtin(self, b_browser_height).get().real();
    const double ratio = w / h;
    frame.line(3);
    if (bw / ratio > bh)
        frame.call(fn_window_set_size, std::nearbyint(bh * ratio), bh);
    else
        frame.call(fn_window_set_size, bw, std::nearbyint(bw / ratio));
    frame.line(4);
    Global(gv_wgw) = frame.call(fn_window_get_width);
    Global(gv_wgh) = frame.call(fn_window_get_height);
    frame.line(5);
    // A window smaller than the base view still shows it once.
    const double scale = std::max(
        1.0, std::min(std::floor(Global(gv_wgw).get().real() / w), std::floor(Global(gv_wgh).get().real() / h)));
    frame.line(6);
    frame.call(fn_view_set_wport, 0, w * scale);
    frame.call(fn_view_set_hport, 0, h * scale);
    frame.line(7);
    frame.call(fn_window_center);
    frame.line(8);
    frame.call(fn_display_set_gui_size, w, h);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_html_scale, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_html_scale) = Method_New(&ScrHtmlScale);
    return frame.ret();
}

GameScript g_script("scr_html_scale", &ScrHtmlScale);
GameGlobalScript g_file("scr_html_scale", 10, &FileInit);

}  // namespace
