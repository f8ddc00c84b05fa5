// scrInvGetEquipSlot(item): the equipment row an item goes into: the fixed row
// of a body or scanner mod; for a weapon the row that wears it already, else
// the first free of rows 9 and 10 once row 8 is taken, else 8; 0 otherwise.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Lets scrInvIsEquip sort the item first, then picks a row: weapons depend on what the grid holds
// now, while mods depend on their id alone. It only reads the grid and equips nothing.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvGetEquipSlot, self, other, argc, args);
    const CValue& id = frame.arg(0);
    frame.line(1);
    const CValue kind = frame.call(fn_scrInvIsEquip, id);
    if (kind == CValue(0)) return frame.ret(0);
    frame.line(2);
    if (kind == CValue(2)) {
        // Row 8 is the answer both when it is empty and when all three rows are taken, so a full
        // set points at an occupied row.
        int32_t row = 8;
        if (Inv_Cell(8, 2) > CValue(0)) {
            if (Inv_Cell(9, 2) == CValue(0))
                row = 9;
            else if (Inv_Cell(10, 2) == CValue(0))
                row = 10;
        }
        frame.line(3);
        // Overrides the free-row choice: with row 9 empty but this weapon in row 10, the result is
        // 10. If several rows hold it, the highest wins.
        for (int32_t worn = 8; worn <= 10; ++worn)
            if (Inv_Cell(worn, 2) == id) row = worn;
        return frame.ret(row);
    }
    frame.line(4);
    // Matching parts of the four sets lie six ids apart and share a row; 33, for example, is 21 +
    // 12 and goes to row 4.
    for (int32_t item : {20, 26, 32, 38})
        if (id == CValue(item)) return frame.ret(1);
    for (int32_t item : {22, 28, 34, 40})
        if (id == CValue(item)) return frame.ret(2);
    for (int32_t item : {23, 29, 35, 41})
        if (id == CValue(item)) return frame.ret(3);
    for (int32_t item : {21, 27, 33, 39})
        if (id == CValue(item)) return frame.ret(4);
    for (int32_t item : {17, 18, 19})
        if (id == CValue(item)) return frame.ret(5);
    for (int32_t item : {24, 30, 36, 42})
        if (id == CValue(item)) return frame.ret(6);
    for (int32_t item : {25, 31, 37, 43})
        if (id == CValue(item)) return frame.ret(7);
    // Reached when the item counts as equipment but is in none of the lists.
    return frame.ret(0);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvGetEquipSlot, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInvGetEquipSlot) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrInvGetEquipSlot", &Script);
GameGlobalScript g_file("scrInvGetEquipSlot", 10, &FileInit);

}  // namespace
