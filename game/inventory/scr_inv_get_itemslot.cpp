// scr_inv_get_itemslot(item): the last bag row holding the item: rows 11-30,
// five rows more for each grade of scanner mod worn in row 5 (items 17, 18,
// 19); 0 when none holds it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_get_itemslot, self, other, argc, args);
    const CValue& item = frame.arg(0);
    frame.line(1);
    int32_t bonus = 0;
    const CValue scanner = Inv_Cell(5, 2);
    if (scanner == CValue(17)) bonus = 5;
    if (scanner == CValue(18)) bonus = 10;
    if (scanner == CValue(19)) bonus = 15;
    frame.line(2);
    int32_t found = 0;
    for (int32_t row = kInvFirstBag; row <= 10 + 20 + bonus; ++row)
        if (Inv_Cell(row, 2) == item) found = row;
    return frame.ret(found);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_get_itemslot, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_get_itemslot) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_get_itemslot", &Script);
GameGlobalScript g_file("scr_inv_get_itemslot", 10, &FileInit);

}  // namespace
