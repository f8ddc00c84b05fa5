// scrInvEquip(item, row, quality): equips an item used from the calling slot's
// bag row into an equipment row. A single unit swaps places with the item worn
// before (setDirect 1); from a stack the worn item is handed back. Returns the
// item id the caller still has to store: 0 after a swap or into an empty row,
// the worn item from a stack, the item itself when it is worn already.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvEquip, self, other, argc, args);
    const CValue& item = frame.arg(0);
    const int32_t row = frame.arg(1).toInt();
    const CValue& quality = frame.arg(2);
    frame.line(1);
    CValue previous = Inv_Cell(row, 2);
    const CValue previousQuality = Inv_Cell(row, 4);
    frame.line(2);
    if (previous == item && previousQuality == quality) return frame.ret(previous);
    frame.line(3);
    if (previous > CValue(0)) {
        const int32_t used = Var(self, v_slotmid).get().toInt();
        if (Inv_Cell(used, 3) == CValue(1)) {
            Inv_SetStack(used, previous, 1, previousQuality);
            Var(self, v_setDirect) = 1;
            previous = 0;
        }
    }
    frame.line(4);
    Inv_SetStack(row, item, 1, quality);
    return frame.ret(previous);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvEquip, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInvEquip) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrInvEquip", &Script);
GameGlobalScript g_file("scrInvEquip", 10, &FileInit);

}  // namespace
