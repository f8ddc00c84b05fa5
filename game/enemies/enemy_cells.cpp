// Bounded reads and growing writes of the global progress tables.
#include "game/enemies/enemy_cells.h"

namespace {

bool InRange(const CValue& array, const CValue& index, int32_t* at) {
    if (!array.isArray()) return false;
    const double i = index.real();
    if (!(i >= 0 && i < array.length())) return false;
    *at = static_cast<int32_t>(i);
    return true;
}

}  // namespace

CValue EnemyItem(const CValue& array, const CValue& index) {
    int32_t at = 0;
    return InRange(array, index, &at) ? array[at] : CValue(0);
}

CValue EnemyCell(const CValue& table, const CValue& row, const CValue& column) {
    return EnemyItem(EnemyItem(table, row), column);
}

void EnemySetCell(const NameSlot& table, const CValue& row, const CValue& column, const CValue& value) {
    const double r = row.real();
    const double c = column.real();
    if (!(r >= 0 && c >= 0)) return;
    CValue cells = EnemyItem(Global(table).get(), row);
    if (!cells.isArray()) cells = CValue();
    cells[static_cast<int32_t>(c)] = value;
    Global(table)[static_cast<int32_t>(r)] = cells;
}
