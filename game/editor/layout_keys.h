// The four keys of a layout file slot: "objj", "dept", "xpos" and "ypos" followed by the slot number.
#pragma once

#include <string>

#include "engine/code/script_value.h"

struct LayoutKeys {
    std::string id, depth, x, y;
};

// The keys of a slot (its number in decimal, no leading zeros).
inline LayoutKeys LayoutKeys_Of(const CValue& slot) {
    const std::string n = std::to_string(static_cast<long long>(slot.real()));
    return {"objj" + n, "dept" + n, "xpos" + n, "ypos" + n};
}
