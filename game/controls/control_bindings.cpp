// Ini key names of the bindings and the check of a binding read from the file.
#include "game/controls/control_bindings.h"

#include <cmath>
#include <cstdio>

namespace control_bindings {

void KeyName(char (&out)[16], const char* family, int32_t action, int32_t slot) {
    std::snprintf(out, sizeof out, "%s%d%d", family, action, slot);
}

double Sanitise(double value, bool keyboard) {
    constexpr double kLargestCode = 65535;
    if (!std::isfinite(value) || value <= 0 || value > kLargestCode) return kNone;
    if (keyboard && value == 1) return kNone;
    return value;
}

}  // namespace control_bindings
