#pragma once
// Whole-number conversions that never wrap and are never undefined: wider values are held at the
// narrower type's limits (saturating), or refused (range-checked). The one home of these rules for
// every layer: stored balances and counters, remote and designer values, settings.
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

// `value` held at the 32-bit limits.
inline constexpr std::int32_t SaturateInt32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// A real cut toward zero, held at the 32-bit limits; NaN reads as 0. A plain cast is undefined
// outside the range.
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

// `value` when it fits 32 bits, else none.
inline constexpr std::optional<std::int32_t> CheckedInt32(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace engine
