// The current stage's unlock flag of a block's unlock id: read with 0 past the
// table, written in place, growing the row.
#include "game/builtin_names.h"
#include "game/stage/block_unlock.h"

#include "game/core/game_code.h"
#include "game/stage/folder_names.h"

namespace {

CValue ItemOrZero(const CValue& array, const CValue& index) {
    if (!array.isArray()) return 0;
    const double i = index.real();
    if (!(i >= 0 && i < array.length())) return 0;
    return array[int32_t(i)];
}

}  // namespace

CValue block_unlock_get(const CValue& unlockid) {
    return ItemOrZero(ItemOrZero(Global(gv_stage_unlock).get(), Global(gv_stage_id).get()), unlockid);
}

void block_unlock_set(ScriptFrame& frame, const CValue& unlockid) {
    const double id = unlockid.real();
    const double stage = Global(gv_stage_id).get().real();
    if (!(id >= 0) || !(stage >= 0) || !Global(gv_stage_unlock).get().isArray()) return;
    CValue row = ItemOrZero(Global(gv_stage_unlock).get(), stage);
    if (!row.isArray()) row = frame.call(fn_array_create, 0);
    row[int32_t(id)] = 1;
    Global(gv_stage_unlock)[int32_t(stage)] = row;
}
