#pragma once
// Whole-number arithmetic of the profile's balances and counters: computed in 64 bits and
// saturated to the stored width, so a large credit or a long-lived total never wraps around.
#include <cstdint>
#include <limits>

inline constexpr std::int32_t SaturateInt32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// A whole-valued real (already floored or truncated) held at the 32-bit limits; NaN reads as 0.
// A plain cast is undefined outside the range.
inline constexpr std::int32_t SaturateRealToInt32(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// a + b, held at the 64-bit limits.
inline constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return sum;
}
