// scrControlConvMouse(last): the answer line under the mouse, 0 to `last`, or
// -1; moves the answer cursor to a line that is hit. Rows are 14 pixels high
// and end at the view's y 206; borders and console builds hit nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

RValue ScrControlConvMouse(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrControlConvMouse, self, other, argc, args);
    const CValue& last = frame.arg(0);
    frame.line(1);
    CValue hit = -1;
    if (!(Global(gv_mouseactive).get() > CValue(0)) || Global(gv_console).get() != CValue(0)) return frame.ret(hit);
    frame.line(2);
    const CValue top = Global(gv_view_y).get() + CValue(192) - CValue(14) * last;
    const CValue mx = Global(gv_mousex).get();
    const CValue my = Global(gv_mousey).get();
    const CValue left = Global(gv_view_x).get() + CValue(50);
    const CValue right = Global(gv_view_x).get() + CValue(360);
    if (!(mx > left && mx < right)) return frame.ret(hit);
    frame.line(3);
    for (int32_t row = 0; row <= 2; ++row) {
        if (row > 0 && !(last > CValue(row - 1))) break;
        const CValue rowTop = top + CValue(14 * row);
        if (!(my > rowTop && my < rowTop + CValue(14))) continue;
        if (Global(gv_rido).get() != CValue(row)) {
            Global(gv_rido) = row;
            frame.call(fn_scr_debug_message, "DIALOG MOUSE ROW");
        }
        hit = row;
    }
    frame.line(4);
    return frame.ret(hit);
}

GameScript g_script("scrControlConvMouse", &ScrControlConvMouse);

}  // namespace
