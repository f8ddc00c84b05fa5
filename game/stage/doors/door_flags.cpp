// The per-stage flag tables read with 0 past their end and written in place.
#include "game/builtin_names.h"
#include "game/stage/doors/door_flags.h"

#include "game/core/game_code.h"
#include "game/stage/doors/folder_names.h"

namespace {

// Reads pass through here twice, first for the stage row and then for the column, while writes go
// through door_table_set. The negated range test also turns away NaN, and a fractional index is
// cut, so 2.7 reads entry 2.
CValue ItemOrZero(const CValue& array, const CValue& index) {
    if (!array.isArray()) return 0;
    const double i = index.real();
    if (!(i >= 0 && i < array.length())) return 0;
    return array[int32_t(i)];
}

}  // namespace

CValue door_list_get(const NameSlot& list, const CValue& index) { return ItemOrZero(Global(list).get(), index); }

CValue door_table_get(const NameSlot& table, const CValue& stage, const CValue& id) {
    // A missing row comes back as 0, which is no array, so the outer read gives 0 too.
    return ItemOrZero(ItemOrZero(Global(table).get(), stage), id);
}

void door_table_set(ScriptFrame& frame, const NameSlot& table, const CValue& stage, const CValue& id,
                    const CValue& value) {
    const double column = id.real();
    const double row = stage.real();
    if (!(column >= 0) || !(row >= 0) || !Global(table).get().isArray()) return;
    CValue cells = ItemOrZero(Global(table).get(), stage);
    // A stage without a row starts with an empty one; writing column 3 then grows it.
    if (!cells.isArray()) cells = frame.call(fn_array_create, 0);
    cells[int32_t(column)] = value;
    // A row created above belongs to the table only once it is stored here.
    Global(table)[int32_t(row)] = cells;
}

CValue door_flag(const CValue& id) { return door_table_get(v_stage_unlock, Global(gv_stage_id).get(), id); }

void door_flag_set(ScriptFrame& frame, const CValue& id, const CValue& value) {
    door_table_set(frame, v_stage_unlock, Global(gv_stage_id).get(), id, value);
}

CValue door_flag_of(const CValue& stage, const CValue& id) { return door_table_get(v_stage_unlock, stage, id); }

void door_flag_set_of(ScriptFrame& frame, const CValue& stage, const CValue& id, const CValue& value) {
    door_table_set(frame, v_stage_unlock, stage, id, value);
}
