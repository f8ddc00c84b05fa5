// scrDuvStore(): the companion tidies the bag: every unit of a crafting item,
// and of equipment that another bag slot holds in the same or a better
// quality, goes into the storage; items on the quick bar stay. A unit the
// storage refuses stays in its slot, and the walk goes on with the next slot.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/crafting/crafting_storage.h"
#include "game/crafting/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Energy cells, crafting materials and biomass.
bool IsCraftingItem(const CValue& item) {
    // A fixed list of item ids decides, without regard to quality; an id missing here is stored
    // only if it passes the equipment test in Script.
    for (int32_t id : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 47})
        if (item == CValue(id)) return true;
    return false;
}

CValue Text(ScriptFrame& frame, const CValue& v) { return frame.call(fn_string, v); }
void Log(ScriptFrame& frame, const CValue& line) { frame.call(fn_scr_debug_message, line); }
CValue ItemRow(const CValue& item) { return Global(gv_itemdata)[Inv_ItemId(item)]; }
CValue StorageRow(const CValue& item) { return Global(gv_player_storage)[item.toInt()]; }

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDuvStore, self, other, argc, args);
    frame.line(1);
    const int32_t size = Global(gv_invsize).get().toInt();
    // Read once before the walk, so the same three quick bar entries protect items for the whole
    // run.
    const CValue quick = Global(gv_quickbar).get();
    for (int32_t i = 1; i <= size; ++i) {
        frame.line(2);
        bool store = false;
        // Bag slots start at row 11 of the grid: slot 1 is row 11, slot 25 would be row 35.
        const int32_t row = i + 10;
        const CValue item = Inv_Cell(row, 2);
        CValue amount = Inv_Cell(row, 3);
        CValue quality = Inv_Cell(row, 4);
        // Built only for the debug log and left undefined otherwise; any use of it has to stay
        // behind DebugLog_On().
        const CValue prefix = DebugLog_On() ? CValue("#") + Text(frame, row) : CValue();
        // The match is by item id, not by slot, so every bag slot with an id on the quick bar is
        // kept.
        const bool onQuickbar = quick[1] == item || quick[2] == item || quick[3] == item;
        frame.line(3);
        if (IsCraftingItem(item)) {
            if (DebugLog_On()) Log(frame, prefix + CValue(" DUV SPECIAL: A) FOUND CRAFTING ITEM -> ") +
                                                 Text(frame, item) + CValue(": ") + Text(frame, ItemRow(item)) +
                                                 CValue(" x") + Text(frame, amount) + CValue(" -> STORE: ") +
                                                 Text(frame, StorageRow(item)));
            store = true;
        }
        frame.line(4);
        if (!store && !onQuickbar && frame.call(fn_scrInvIsEquip, item).truth()) {
            for (int32_t j = 1; j <= size; ++j) {
                // Without this the slot would match itself, as its quality is always at least its
                // own, and the last copy would be stored too.
                if (j == i) continue;
                const CValue otherQuality = Inv_Cell(j + 10, 4);
                // The other cells are read fresh for each slot. With two copies of equal quality
                // the first slot finds the second and goes; once its cells are cleared, the second
                // finds no match and stays. With qualities 1 and 3, the copy of quality 1 goes.
                if (Inv_Cell(j + 10, 2) == item && otherQuality >= quality) {
                    store = true;
                    if (DebugLog_On()) Log(frame,
                               prefix + CValue(" DUV SPECIAL: B) FOUND SAME ITEM WITH SAME OR BETTER QUALITY!!! ") +
                                   Text(frame, item) + CValue(": ") + Text(frame, ItemRow(item)) +
                                   CValue(" HAVE QUALITY: ") + Text(frame, otherQuality) + CValue(" >= ") +
                                   Text(frame, quality) + CValue(" = STORE IT! "));
                }
            }
        }
        frame.line(5);
        // Crafting items were marked above without a look at the quick bar, so this line is what
        // keeps them in the bag.
        if (onQuickbar) store = false;
        if (!store) continue;
        frame.line(6);
        // The number of passes is fixed here from the amount held; later changes to amount do not
        // alter it.
        for (int32_t n = static_cast<int32_t>(Inv_Held(amount)); n > 0; --n) {
            // The unit is stored before it is deleted from the bag. A refusal leaves the loop
            // ahead of the deletion, so the unit is not lost.
            if (!frame.call(fn_scr_inv_store, item, quality).truth()) break;
            frame.call(fn_scr_inv_delete_slot, row);
            if (DebugLog_On()) Log(frame, prefix + CValue(" DUV SPECIAL: STORING: ") + Text(frame, item) +
                                                 CValue(" ") + Text(frame, amount) + CValue(" <-> ") +
                                                 Text(frame, Storage_Get(item.toInt(), 0)));
            // Keeps the logged amount in step with the units moved; the loop itself counts with n.
            amount -= CValue(1);
        }
        frame.line(7);
        // Read again from the grid, so the closing log line shows what the slot really holds after
        // a full, partial or refused move.
        amount = Inv_Cell(row, 3);
        quality = Inv_Cell(row, 4);
        if (DebugLog_On()) Log(frame, prefix + CValue(" DUV SPECIAL: A) CHECK MOVE CI -> ") + Text(frame, item) +
                                             CValue(": ") + Text(frame, ItemRow(item)) + CValue(" x") +
                                             Text(frame, amount) + CValue(" -> STORE: ") +
                                             Text(frame, StorageRow(item)));
    }
    return frame.ret();
}

GameScript g_script("scrDuvStore", &Script);

}  // namespace
