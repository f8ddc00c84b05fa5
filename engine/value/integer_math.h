// Wrapping integer arithmetic of script values: two's-complement results
// computed in unsigned arithmetic, so overflow is defined. Division and
// remainder expect a non-zero divisor; INT_MIN / -1 wraps to INT_MIN and
// INT_MIN % -1 is 0 instead of trapping.
#pragma once

#include <cstdint>

namespace IntegerMath {

inline int32_t Add32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t Sub32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int32_t Mul32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
inline int32_t Div32(int32_t a, int32_t b) { return b == -1 ? Sub32(0, a) : a / b; }
inline int32_t Mod32(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }

inline int64_t Add64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
inline int64_t Sub64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
inline int64_t Mul64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }
inline int64_t Div64(int64_t a, int64_t b) { return b == -1 ? Sub64(0, a) : a / b; }
inline int64_t Mod64(int64_t a, int64_t b) { return b == -1 ? 0 : a % b; }

}  // namespace IntegerMath
