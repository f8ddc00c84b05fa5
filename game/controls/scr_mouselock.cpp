// scr_mouselock(): pulls a pointer that entered the border band of the
// window (or of the display in full screen) back to just inside it, and
// makes the mouse the pointing device in use. The band is 1/24 of the width
// at the sides and 1/16 of the height at the top and bottom.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Moves the pointer (x, y) of a W by H area into the inner rectangle when it
// lies in the band; true when it moved.
bool Confine(ScriptFrame& frame, const NameSlot& set, const CValue& w, const CValue& h, const CValue& x,
             const CValue& y) {
    const CValue mx = w / CValue(24);
    const CValue my = h / CValue(16);
    const CValue ix = mx + CValue(1);
    const CValue iy = my + CValue(1);
    if (!(x > w - mx || y > h - my || x < mx || y < my)) return false;
    frame.call(set, frame.call(fn_clamp, x, ix, w - ix), frame.call(fn_clamp, y, iy, h - iy));
    Global(gv_mouseactive) = 1;
    return true;
}

RValue ScrMouselock(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_mouselock, self, other, argc, args);
    frame.line(1);
    if (Global(gv_html).get() != CValue(0)) return frame.ret();
    frame.line(2);
    if (frame.call(fn_window_get_fullscreen).truth()) {
        const CValue x = frame.call(fn_display_mouse_get_x);
        if (!x.truth()) return frame.ret();
        Confine(frame, fn_display_mouse_set, frame.call(fn_display_get_width), frame.call(fn_display_get_height), x,
                frame.call(fn_display_mouse_get_y));
        return frame.ret();
    }
    frame.line(3);
    Confine(frame, fn_window_mouse_set, frame.call(fn_window_get_width), frame.call(fn_window_get_height),
            frame.call(fn_window_mouse_get_x), frame.call(fn_window_mouse_get_y));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_mouselock, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_mouselock) = Method_New(&ScrMouselock);
    return frame.ret();
}

GameScript g_script("scr_mouselock", &ScrMouselock);
GameGlobalScript g_file("scr_mouselock", 10, &FileInit);

}  // namespace
