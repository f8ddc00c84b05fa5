// Item kinds by id range and the equipment row of a body or scanner mod,
// shared by the item-kind scripts.
#pragma once

#include <cstdint>

// The kind scrInvIsEquip answers: 1 body mod (20-43), 2 weapon (60-75),
// 3 scanner mod (17-19), 0 anything else.
inline int32_t Inv_EquipKind(double id) {
    if (id >= 20 && id <= 43) return 1;
    if (id >= 60 && id <= 75) return 2;
    if (id >= 17 && id <= 19) return 3;
    return 0;
}

// The fixed equipment row of a body mod or scanner mod (0 for any other id):
// within a set of six the order is head, torso, arms, hands, legs, feet.
inline int32_t Inv_ModRow(double id) {
    if (id == 17 || id == 18 || id == 19) return 5;
    if (!(id >= 20 && id <= 43)) return 0;
    const int32_t whole = static_cast<int32_t>(id);
    if (whole != id) return 0;
    static constexpr int32_t kRowInSet[6] = {1, 4, 2, 3, 6, 7};
    return kRowInSet[(whole - 20) % 6];
}
