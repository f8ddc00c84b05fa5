// scr_ui_xgroup(group): the horizontal place of a menu element's page: the
// caller's own x for group 0, the view's centre plus (group - 1) view widths
// above 1, else the view's centre.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

RValue ScrUiXgroup(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_xgroup, self, other, argc, args);
    const CValue& group = frame.arg(0);
    frame.line(1);
    if (group == CValue(0)) return frame.ret(Builtin(self, b_x).get());
    frame.line(2);
    if (group > CValue(1))
        return frame.ret(Global(gv_view_xw2).get() + (group - CValue(1)) * Global(gv_view_w).get());
    frame.line(3);
    return frame.ret(Global(gv_view_xw2).get());
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_xgroup, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_xgroup) = Method_New(&ScrUiXgroup);
    return frame.ret();
}

GameScript g_script("scr_ui_xgroup", &ScrUiXgroup);
GameGlobalScript g_file("scr_ui_xgroup", 10, &FileInit);

}  // namespace
