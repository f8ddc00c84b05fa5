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

// An item id that names an entry of the item table (1 to 79): the others are
// neither shown nor taken.
constexpr int32_t kItemIdLast = 79;
inline bool Item_IdValid(const CValue& id) {
    if (id.isString() || id.isUndefined()) return false;
    const double v = id.real();
    return v >= 1 && v <= kItemIdLast && static_cast<double>(static_cast<int32_t>(v)) == v;
}
