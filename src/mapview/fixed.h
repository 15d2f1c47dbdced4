#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Float to integer toward zero, as every conversion of the map view does,
// but clamped to the 32-bit range (NaN gives 0) instead of overflowing.
inline int32_t trunc_i32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

inline int32_t clamp_i32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
