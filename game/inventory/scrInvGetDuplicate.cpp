// scrInvGetDuplicate(item, quality): global.slot when another copy of the item
// of at least that quality is held in rows 1-34 (a second unit in the current
// slot counts), else 0; the last copy in row order decides.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvGetDuplicate, self, other, argc, args);
    const CValue& item = frame.arg(0);
    const CValue& quality = frame.arg(1);
    frame.line(1);
    const CValue slot = Global(gv_slot).get();
    CValue found = 0;
    frame.line(2);
    for (int32_t row = 1; row <= 34; ++row) {
        const bool counts = CValue(row) != slot || Inv_Cell(row, 3) > CValue(1);
        if (!counts || Inv_Cell(row, 2) != item) continue;
        found = Inv_Cell(row, 4) >= quality ? slot : CValue(0);
    }
    return frame.ret(found);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvGetDuplicate, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInvGetDuplicate) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrInvGetDuplicate", &Script);
GameGlobalScript g_file("scrInvGetDuplicate", 10, &FileInit);

}  // namespace
