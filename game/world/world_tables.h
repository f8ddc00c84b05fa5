// Cell reads and writes of the global per-stage tables (a row per stage, a
// column per flag or cell), as the world-map and progress scripts use them.
#pragma once

#include "engine/code/script_api.h"

// table[row][column], read as the script reads it (a missing row or column is
// reported by the array access).
inline CValue TableCell(const NameSlot& table, int32_t row, int32_t column) {
    const CValue rows = Global(table).get();
    const CValue cells = rows[row];
    return cells[column];
}

// table[row][column] = value: the row is written back into the same table, so
// the table itself is never replaced.
inline void SetTableCell(const NameSlot& table, int32_t row, int32_t column, const CValue& value) {
    CValue cells = Global(table).get()[row];
    cells[column] = value;
    Global(table)[row] = cells;
}
