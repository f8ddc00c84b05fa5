// scr_outofview_ext(px, py): 1 when the point lies farther outside the game's
// view rectangle than the instance's sprite size plus 64 pixels, else 0. The
// sprite size is taken as it is, negative for a mirrored instance.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_outofview_ext, self, other, argc, args);
    const CValue& px = frame.arg(0);
    const CValue& py = frame.arg(1);
    frame.line(1);
    const CValue w = Builtin(self, b_sprite_width).get() + CValue(64);
    const CValue h = Builtin(self, b_sprite_height).get() + CValue(64);
    frame.line(3);
    if (px - w > Global(gv_view_xw).get()) return frame.ret(1);
    if (px + w < Global(gv_view_x).get()) return frame.ret(1);
    if (py - h > Global(gv_view_yh).get()) return frame.ret(1);
    if (py + h < Global(gv_view_y).get()) return frame.ret(1);
    return frame.ret(0);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_outofview_ext, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_outofview_ext) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_outofview_ext", &Script);
GameGlobalScript g_file("scr_outofview_ext", 10, &FileInit);

}  // namespace
