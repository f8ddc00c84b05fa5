// The equipment rows behind the fire modes, shared by the weapon lookups: the
// fire mode as the lookups read it (a value outside 0 to 3 counts as the
// scanner's 0) and the weapon id of an item (item id - 60 for the weapon items
// 60 to 75, else 0).
#pragma once

#include "engine/code/script_value.h"

// Fire mode 0 to 3 of a value of global.firemode; anything else is 0.
inline int32_t WeaponSlots_FireMode(const CValue& mode) {
    if (mode.isString() || mode.isArray() || mode.isUndefined() || mode.isObject()) return 0;
    if (mode >= CValue(1) && mode <= CValue(3)) return mode.toInt();
    return 0;
}

// Weapon id of an item id: 0 to 15 for the weapon items, 0 for any other item.
inline int32_t WeaponSlots_WeaponId(const CValue& item) {
    if (item.isString() || item.isArray() || item.isUndefined() || item.isObject()) return 0;
    if (item >= CValue(60) && item <= CValue(75)) return item.toInt() - 60;
    return 0;
}

// The equipment row of a fire mode: 7 + mode for the weapon slots, 5 for the scanner slot.
inline int32_t WeaponSlots_Row(int32_t mode) { return mode > 0 ? 7 + mode : 5; }

// Cell [row][column] of a table of rows (global.weapons, global.invdata).
inline CValue WeaponSlots_Cell(const CValue& table, int32_t row, int32_t column) {
    const CValue cells = table[row];
    return cells[column];
}
