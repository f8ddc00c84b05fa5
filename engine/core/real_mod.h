// Real_Mod: the remainder of x / y with the quotient cut towards zero, as
// std::fmod gives it for every input, computed by integer division when both
// operands are whole numbers a double holds exactly (the common case of a
// script's `mod`), without the library call.
#pragma once

#include <cmath>
#include <cstdint>

// Below this magnitude every whole double converts to an integer and back exactly.
inline constexpr double kRealModExactLimit = 9007199254740992.0;  // 2^53

inline double Real_Mod(double x, double y) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    // False for NaN and the infinities, which take the library's way.
    if (ax < kRealModExactLimit && ay < kRealModExactLimit) {
        const uint64_t ux = uint64_t(ax), uy = uint64_t(ay);
        if (double(ux) == ax && double(uy) == ay && uy != 0) {
            // The remainder is exact and takes the dividend's sign, as fmod's
            // does (a zero remainder of a negative dividend, or of -0, is -0).
            const uint64_t r = ((ux | uy) >> 32) == 0 ? uint64_t(uint32_t(ux) % uint32_t(uy)) : ux % uy;
            return std::signbit(x) ? -double(r) : double(r);
        }
    }
    return std::fmod(x, y);
}
