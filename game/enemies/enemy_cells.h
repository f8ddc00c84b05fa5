// Reads of the global progress tables that the enemy scripts index with
// numbers from room code and the tables: a cell that is not there reads as 0,
// and a write grows the row it lands in.
#pragma once

#include "engine/code/script_api.h"

// Element `index` of an array, or 0 when the value is no array or the index
// lies outside it.
CValue EnemyItem(const CValue& array, const CValue& index);
// Element `column` of row `row` of a table of rows, or 0 when it is not there.
CValue EnemyCell(const CValue& table, const CValue& row, const CValue& column);
// Sets element `column` of row `row` of a global table of rows, growing the
// row (and the table) as needed.
void EnemySetCell(const NameSlot& table, const CValue& row, const CValue& column, const CValue& value);
