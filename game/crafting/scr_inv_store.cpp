// scr_inv_store(item, quality): puts one unit into the storage. Equipment
// keeps one quality per item: a unit of another quality keeps the better one
// and recycles the worse units into energy; everything else adds one unit, up
// to 999 per row. 1 when stored or recycled, 0 when the row is full.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/crafting/crafting_storage.h"
#include "game/crafting/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Adds one unit to a storage row, where column 0 holds the count and column 1 the quality. Script
// picks the path: equipment meeting a stocked row of another quality goes to Recycle, everything
// else to Store. Recycle leaves one quality in the row and pays energy for the losing units, while
// Store raises the count or refuses when the row is full. Both report to the player with a sound
// and a popup.
constexpr double kGreen = 65280;
constexpr double kWhite = 16777215;

// A duplicate of another quality: keeps the better quality, recycles the rest.
void Recycle(ScriptFrame& frame, int32_t id, const CValue& item, const CValue& quality) {
    const CValue kept = Storage_Get(id, 1);
    const CValue low = quality < kept ? quality : kept;
    const CValue high = quality > kept ? quality : kept;
    // Count and old quality are read before the row is rewritten below, because the refund is
    // based on them.
    CValue units = Storage_Units(id);
    const char* decision = "KEEP OLD -> RECYCLE NEW ONE =";
    frame.line(3);
    // Script calls this only when the qualities differ, so equality here means the new unit is
    // strictly better. With 5 units of quality 1 stored and a 3 arriving, the row becomes one unit
    // of quality 3 and all 5 old ones are refunded.
    if (high == quality) {
        Storage_Set(id, 1, high);
        Storage_Set(id, 0, 1);
        decision = "KEEP NEW -> RECYCLE OLD x";
    } else {
        // The stored units win and their row stays as it is; just the incoming unit is refunded.
        units = 1;
    }
    frame.line(4);
    // The same formula as the equipment price in scr_inv_get_price: 5 units of quality 1 give 5 x
    // 400 = 2000.
    const CValue refund = units * (CValue(200) + CValue(200) * low);
    if (DebugLog_On())
        frame.call(fn_scr_debug_message, CValue("(=) STORAGE: ") + frame.call(fn_string, item) + CValue(" QUALITY:  ") +
                                         frame.call(fn_string, low) + CValue(" < ") + frame.call(fn_string, high) +
                                         CValue(" ") + CValue(decision) + frame.call(fn_string, units) +
                                         CValue(" FOR: ") + frame.call(fn_string, refund));
    frame.line(5);
    Global(gv_player_energy) += frame.call(fn_scr_epmod, refund);
    Global(gv_player_energybuff) += frame.call(fn_scr_epmod, refund);
    frame.line(6);
    frame.call(fn_scr_sfx, 144);
    frame.call(fn_scr_popup,
               frame.call(fn_scr_text, 222) + CValue(" + ") + frame.call(fn_string, refund) + CValue(" ") +
                   frame.call(fn_scr_text, 186),
               kGreen);
}

// A plain store: one unit more, the row taking this unit's quality.
CValue Store(ScriptFrame& frame, int32_t id, const CValue& item, const CValue& quality, bool equipment) {
    frame.line(7);
    // Leaves before any write, sound or popup, so a full row is unchanged and Script returns 0.
    if (!(Storage_Get(id, 0) < CValue(kStorageMax))) return 0;
    Storage_Set(id, 0, Storage_Units(id) + 1);
    // For equipment this changes nothing unless the row was empty, since a differing quality went
    // to Recycle. Other items take the quality of the latest unit.
    Storage_Set(id, 1, quality);
    frame.line(8);
    frame.call(fn_scr_sfx, 144);
    const CValue rarity = frame.call(fn_scrRarityGetName, quality);
    const CValue name = Inv_ItemData(item, 0);
    const CValue stored = frame.call(fn_scr_text, 496);
    frame.line(9);
    // Language 1 puts the rarity in brackets after the name, and for equipment only; the other
    // languages put it first for every item.
    if (Global(gv_language).get() == CValue(1)) {
        const CValue tag = equipment ? CValue(" ( ") + rarity + CValue(") ") : CValue(" ");
        frame.call(fn_scr_popup, frame.call(fn_string, name) + tag + stored, kWhite);
    } else {
        frame.call(fn_scr_popup, rarity + CValue(" ") + frame.call(fn_string, name) + CValue(" ") + stored, kWhite);
    }
    return 1;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_store, self, other, argc, args);
    const CValue& item = frame.arg(0);
    const CValue& quality = frame.arg(1);
    const int32_t id = item.toInt();
    frame.line(1);
    const CValue equip = frame.call(fn_scrInvIsEquip, item);
    frame.line(2);
    CValue done(0);
    // The count is checked first so that a quality left in an empty row does not trigger
    // recycling. This path skips the 999 limit, as Recycle never raises the count.
    if (Storage_Get(id, 0) > CValue(0) && equip > CValue(0) && quality != Storage_Get(id, 1)) {
        Recycle(frame, id, item, quality);
        done = 1;
    } else {
        done = Store(frame, id, item, quality, equip > CValue(0));
    }
    frame.line(10);
    if (DebugLog_On())
        frame.call(fn_scr_debugmsg, CValue("ITEM WITH ID ") + frame.call(fn_string, item) +
                                    CValue(" HAS BEEN STORED. TOTAL IN STORAGE: ") +
                                    frame.call(fn_string, Storage_Get(id, 0)));
    return frame.ret(done);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_store, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_store) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_store", &Script);
GameGlobalScript g_file("scr_inv_store", 10, &FileInit);

}  // namespace
