// scr_ui_copyright(): on the title page of the menu room, the game's name
// and version and the copyright line, faint along the bottom edge.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kAlpha = 0.4;
// The title page of the menu room.
constexpr int32_t kTitlePage = 1;

RValue ScrUiCopyright(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_copyright, self, other, argc, args);
    frame.line(1);
    if (Builtin(self, b_room).get() != CValue(rm::rm_menu) || Global(gv_menu_group).get() != CValue(kTitlePage))
        return frame.ret();
    frame.line(2);
    const CValue y = Global(gv_setgui_h).get() - CValue(8);
    CValue name = Global(gv_gameName).get();
    name += " V";
    name += Global(gv_version).get();
    frame.call(fn_draw_text_pixel, name, 4, y, 1, 1, kWhite, kAlpha, 1, 0);
    frame.call(fn_draw_text_pixel, "(C) VANTOR TEAM", Global(gv_setgui_w).get() - CValue(4), y, 1, 1, kWhite, kAlpha,
               2, 0);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_copyright, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_copyright) = Method_New(&ScrUiCopyright);
    return frame.ret();
}

GameScript g_script("scr_ui_copyright", &ScrUiCopyright);
GameGlobalScript g_file("scr_ui_copyright", 10, &FileInit);

}  // namespace
