// scr_outofview_knapp: 1 when the instance lies farther outside view 0 than
// 1.2 times its sprite size, else 0. The view's edges are read afresh for
// each test.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_outofview_knapp, self, other, argc, args);
    frame.line(1);
    CValue w = frame.call(fn_round, Builtin(self, b_sprite_width).get() * CValue(1.2));
    if (w < CValue(0)) w = w * CValue(-1);
    frame.line(3);
    CValue h = frame.call(fn_round, Builtin(self, b_sprite_height).get() * CValue(1.2));
    if (h < CValue(0)) h = h * CValue(-1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(5);
    if (x - w > frame.call(fn___view_get, 0, 0) + frame.call(fn___view_get, 2, 0)) return frame.ret(1);
    frame.line(6);
    if (x + w < frame.call(fn___view_get, 0, 0)) return frame.ret(1);
    frame.line(7);
    if (y - h > frame.call(fn___view_get, 1, 0) + frame.call(fn___view_get, 3, 0)) return frame.ret(1);
    frame.line(8);
    if (y + h < frame.call(fn___view_get, 1, 0)) return frame.ret(1);
    return frame.ret(0);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_outofview_knapp, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_outofview_knapp) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_outofview_knapp", &Script);
GameGlobalScript g_file("scr_outofview_knapp", 10, &FileInit);

}  // namespace
