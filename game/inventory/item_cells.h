// Reads of table cells for the item and container objects: a row or column
// that a table does not have reads as 0 (a flag not set), so a loot id beyond
// a stage's row or an item id outside the item table is never an index error.
#pragma once

#include <cstdint>

#include "engine/code/script_api.h"

inline CValue Item_Cell(const CValue& table, int32_t index) {
    if (!table.isArray() || index < 0 || index >= table.length()) return CValue(0);
    return table[index];
}
inline CValue Item_Cell(const CValue& table, int32_t row, int32_t column) {
    return Item_Cell(Item_Cell(table, row), column);
}

// table[row][column] = value (1 unless given) for a global table such as a
// stage's flag tables (global.stage_drop, global.stage_unlock) or the
// inventory grid: a missing row is made and a short row grows; a negative row
// or column, or a global that is no table, changes nothing.
inline void Item_SetCell(const NameSlot& table, int32_t row, int32_t column, const CValue& value = CValue(1)) {
    if (row < 0 || column < 0) return;
    CVarRef rows = Global(table);
    if (!rows.get().isArray()) return;
    CValue cells = Item_Cell(rows.get(), row);
    if (!cells.isArray()) cells = CValue();
    cells[column] = value;
    rows[row] = cells;
}

// An item id that names an entry of the item table (1 to 79): the others are
// neither shown nor taken.
constexpr int32_t kItemIdLast = 79;
inline bool Item_IdValid(const CValue& id) {
    if (id.isString() || id.isUndefined()) return false;
    const double v = id.real();
    return v >= 1 && v <= kItemIdLast && static_cast<double>(static_cast<int32_t>(v)) == v;
}
