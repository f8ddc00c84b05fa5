// Geometry of the store's 9 x 9 grid of cells.
#include "game/crafting/store_grid.h"

int32_t StoreGrid_Cell(const CValue& i) {
    for (int32_t cell = 1; cell <= 81; ++cell)
        if (i == CValue(cell)) return cell;
    return 0;
}

double StoreGrid_OffsetX(const CValue& i) {
    const int32_t cell = StoreGrid_Cell(i);
    return cell == 0 ? 0 : 13.0 * ((cell - 1) % 9 - 4);
}

double StoreGrid_OffsetY(const CValue& i) {
    // Rows by open ranges, so a fraction lands in the row it lies in.
    for (int32_t row = 0; row < 9; ++row)
        if (i > CValue(9 * row) && i < CValue(9 * row + 10)) return 13.0 * (row - 4);
    return 0;
}
