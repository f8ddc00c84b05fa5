// scr_outofview: 1 when the instance lies farther outside the game's view
// rectangle than its sprite size plus 32 pixels (width and height swapped
// for a sprite turned by 90 or 270 degrees), else 0.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_outofview, self, other, argc, args);
    frame.line(1);
    CValue w = Builtin(self, b_sprite_width).get();
    CValue h = Builtin(self, b_sprite_height).get();
    frame.line(3);
    const CValue angle = Builtin(self, b_image_angle).get();
    if (angle == 90 || angle == 270) {
        frame.line(4);
        std::swap(w, h);
    }
    frame.line(7);
    if (w < 0) w = -w;
    if (h < 0) h = -h;
    frame.line(9);
    w += 32;
    h += 32;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(11);
    if (x - w > Global(gv_view_xw).get()) return frame.ret(1);
    if (x + w < Global(gv_view_x).get()) return frame.ret(1);
    if (y - h > Global(gv_view_yh).get()) return frame.ret(1);
    if (y + h < Global(gv_view_y).get()) return frame.ret(1);
    return frame.ret(0);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_outofview, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_outofview) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_outofview", &Script);
GameGlobalScript g_file("scr_outofview", 10, &FileInit);

}  // namespace
