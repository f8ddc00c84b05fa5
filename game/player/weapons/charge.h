// The charge limits as the weapons read them: the stat rules set them every
// step; before their first run the lowest releasable charge counts as 5.
#pragma once

#include "engine/code/script_value.h"

inline CValue Charge_Min(const CValue& chargemin) {
    if (chargemin.isUndefined() || chargemin.isString() || chargemin.isArray()) return CValue(5);
    return chargemin;
}
