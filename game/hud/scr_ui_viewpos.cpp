// scr_ui_viewpos(axis): the room coordinate of the top-left corner of the
// 320 x 180 layout area centred in the view: vertical for axis 1, else
// horizontal.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

RValue ScrUiViewpos(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_viewpos, self, other, argc, args);
    frame.line(1);
    if (frame.arg(0) == CValue(1))
        return frame.ret(frame.call(fn_round, Global(gv_view_y).get() + (Global(gv_view_h).get() - CValue(180)) / CValue(2)));
    frame.line(2);
    return frame.ret(frame.call(fn_round, Global(gv_view_x).get() + (Global(gv_view_w).get() - CValue(320)) / CValue(2)));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_viewpos, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_viewpos) = Method_New(&ScrUiViewpos);
    return frame.ret();
}

GameScript g_script("scr_ui_viewpos", &ScrUiViewpos);
GameGlobalScript g_file("scr_ui_viewpos", 10, &FileInit);

}  // namespace
