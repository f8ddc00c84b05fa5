// Helpers of the per-pixel tests: pixel spans and mask coordinates computed
// in floating point and converted only once they are known to be in range.
#pragma once

#include <cmath>
#include <cstdint>

namespace collision_mask {

constexpr double kSpanLimit = 1073741824.0;  // 2^30

// Whole numbers trunc(lo) .. trunc(hi) inclusive, clamped to +-2^30; false
// when the span is empty or a bound is not a number.
inline bool PixelSpan(double lo, double hi, int64_t* first, int64_t* last) {
    if (std::isnan(lo) || std::isnan(hi)) return false;
    lo = std::trunc(std::fmax(lo, -kSpanLimit));
    hi = std::trunc(std::fmin(hi, kSpanLimit));
    if (lo > hi) return false;
    *first = static_cast<int64_t>(lo);
    *last = static_cast<int64_t>(hi);
    return true;
}

// trunc(value) when it lies in [0, limit); false otherwise (NaN included).
inline bool TruncCoord(double value, int32_t limit, int32_t* out) {
    if (!(value > -1.0 && value < static_cast<double>(limit))) return false;
    *out = static_cast<int32_t>(value);
    return true;
}

// floor(value) when it lies in [0, limit); false otherwise (NaN included).
inline bool FloorCoord(double value, int32_t limit, int32_t* out) {
    if (!(value >= 0.0 && value < static_cast<double>(limit))) return false;
    *out = static_cast<int32_t>(value);
    return true;
}

// value in [0, limit) before truncation (the rotated mappings reject below 0).
inline bool StrictCoord(double value, int32_t limit, int32_t* out) { return FloorCoord(value, limit, out); }

// The rotation of a mapping: theta = -angle * pi / 180 in float32.
inline void MappingRotation(float angle, float* s, float* c) {
    const float theta = -angle * 3.1415927f / 180.0f;
    *s = std::sin(theta);
    *c = std::cos(theta);
}

}  // namespace collision_mask
