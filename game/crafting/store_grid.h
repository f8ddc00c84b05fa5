// The store's grid of 81 cells, one per item id 1-81, nine to a row.
#pragma once

#include <cstdint>

#include "engine/code/script_value.h"

// The cell a value names: a whole number 1-81, else 0 (no cell).
int32_t StoreGrid_Cell(const CValue& i);
// Offsets of a cell's centre from the grid's centre, 13 pixels per cell;
// 0 for a value that names no cell.
double StoreGrid_OffsetX(const CValue& i);
double StoreGrid_OffsetY(const CValue& i);
