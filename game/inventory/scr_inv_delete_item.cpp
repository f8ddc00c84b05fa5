// scr_inv_delete_item(item, amount, range, storage): takes up to `amount` units
// of an item from bag rows 35 (45 with range above 0) down to 11 and, with
// storage above 0, from the storage: each row in turn, the storage paying
// whenever the row cannot. Equipment rows are never touched. Returns the amount
// the current row held before its last turn, minus 1 (-1 when nothing ran).
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Units held in the storage entry of the item (0 without an entry).
CValue Stored(int32_t id) {
    if (id == 0) return 0;
    const CValue storage = Global(gv_player_storage).get();
    if (!storage.isArray() || id >= storage.length()) return 0;
    const CValue entry = storage[id];
    return entry[0];
}

void TakeStored(int32_t id) {
    CValue entry = Global(gv_player_storage).get()[id];
    if (entry[0] == CValue(1)) {
        entry[0] = 0;
        entry[1] = 0;
    } else {
        entry[0] = CValue(entry[0]) - CValue(1);
    }
    Global(gv_player_storage)[id] = entry;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_delete_item, self, other, argc, args);
    const CValue& item = frame.arg(0);
    const CValue& requested = frame.arg(1);
    const CValue& rangeFlag = frame.arg(2);
    const CValue& storageFlag = frame.arg(3);
    frame.line(1);
    frame.call(fn_show_debug_message, CValue("scr_inv_delete_item(") + frame.call(fn_string, item) + CValue(",") +
                                          frame.call(fn_string, requested) + CValue(",") +
                                          frame.call(fn_string, rangeFlag) + CValue(",") +
                                          frame.call(fn_string, storageFlag) + CValue(")"));
    frame.line(2);
    const double asked = std::floor(requested.real());
    double remaining = asked > 0 ? asked : 0;
    frame.line(3);
    const double flag = rangeFlag > CValue(0) ? 10 : std::floor(rangeFlag.real());
    int32_t n = static_cast<int32_t>(25 + flag);
    const int32_t id = Inv_ItemId(item);
    const bool fromStorage = storageFlag > CValue(0) && id != 0;
    CValue last = 0;
    frame.line(4);
    for (int32_t pass = n; pass > 0; --pass) {
        const int32_t row = n + 10;
        const CValue rowItem = Inv_Cell(row, 2);
        for (double turns = remaining; turns > 0; --turns) {
            last = Inv_Cell(row, 3);
            if (last > CValue(0) && rowItem == item) {
                if (last == CValue(1))
                    Inv_ClearStack(row);
                else
                    Inv_SetCell(row, 3, last - CValue(1));
                remaining -= 1;
            } else if (fromStorage && Stored(id) > CValue(0)) {
                TakeStored(id);
                remaining -= 1;
            }
        }
        if (n > 0) --n;
    }
    frame.line(5);
    if (DebugLog_On())
        frame.call(fn_scr_debugmsg, CValue("*ITEM DELETED ") + frame.call(fn_string, asked - remaining) +
                                        CValue(" OF ") + frame.call(fn_string, requested) + CValue(" ") +
                                        frame.call(fn_string, Inv_ItemData(item, 0)) + CValue(" ID: ") +
                                        frame.call(fn_string, item));
    frame.line(6);
    return frame.ret(last - CValue(1));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_delete_item, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_delete_item) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_delete_item", &Script);
GameGlobalScript g_file("scr_inv_delete_item", 10, &FileInit);

}  // namespace
