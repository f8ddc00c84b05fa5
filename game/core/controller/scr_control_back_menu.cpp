// scr_control_back_menu(): one menu page up from the current page; every
// page with a parent also puts the cursor on its first entry.
#include "engine/code/script_api.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

RValue ScrControlBackMenu(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_back_menu, self, other, argc, args);
    frame.line(1);
    const double controls = 4 - Global(gv_console).get().real();
    // Parent page of pages 2 to 11; 0 where a page has none.
    const double parents[12] = {0, 0, 1, 2, 2, 1, controls, 4, controls, 6, 2, 1};
    const CValue page = Global(gv_menu_group).get();
    for (int32_t p = 2; p <= 11; ++p) {
        if (page == CValue(p)) {
            Global(gv_menu_group) = parents[p];
            Global(gv_rido) = 1;
            break;
        }
    }
    return frame.ret();
}

GameScript g_script("scr_control_back_menu", &ScrControlBackMenu);

}  // namespace
