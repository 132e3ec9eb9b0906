/*
 * Builds the digits-and-scale form of integers and floating-point values and rounds it in place.
 * The exact path rewrites a double as an odd integer times a power of two and expands that in a
 * base 10^9 big integer, while the shortest path picks apart the text of std::to_chars. Both, like
 * integers, end in the same trimming step, and rounding trims for itself, so the digits never end
 * in zero.
 */
#include "engine/text/DecimalNumber.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace engine::text {

namespace {

// Unsigned big integer in base 10^9 limbs, least significant first; big enough for 5^1074 * 2^53.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint64_t v) {
    do {
      limbs_[size_++] = static_cast<std::uint32_t>(v % Base);
      v /= Base;
    } while (v != 0);
  }

  // A limb below 10^9 times a 32-bit factor plus the carry fits in 64 bits. The last carry can
  // exceed 10^9, hence the closing loop, which may add more than one limb.
  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = static_cast<std::uint64_t>(limbs_[i]) * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % Base);
      carry = product / Base;
    }
    while (carry != 0) {
      limbs_[size_++] = static_cast<std::uint32_t>(carry % Base);
      carry /= Base;
    }
  }

  void MultiplyPow2(int exponent) {
    for (; exponent >= 31; exponent -= 31) Multiply(1u << 31);
    if (exponent > 0) Multiply(1u << exponent);
  }

  void MultiplyPow5(int exponent) {
    constexpr std::uint32_t Pow5_13 = 1220703125u;
    for (; exponent >= 13; exponent -= 13) Multiply(Pow5_13);
    std::uint32_t rest = 1;
    while (exponent-- > 0) rest *= 5;
    if (rest != 1) Multiply(rest);
  }

  // Writes the decimal digits, most significant first; returns their count.
  int WriteDigits(char* out) const {
    char* p = out;
    auto r = std::to_chars(p, p + 9, limbs_[size_ - 1]);
    p = r.ptr;
    // Lower limbs need all nine places: limbs 5 and 1, least significant first, read 1000000005.
    for (int i = size_ - 2; i >= 0; --i) {
      std::uint32_t limb = limbs_[i];
      for (int d = 8; d >= 0; --d) {
        p[d] = static_cast<char>('0' + limb % 10);
        limb /= 10;
      }
      p += 9;
    }
    return static_cast<int>(p - out);
  }

 private:
  static constexpr std::uint32_t Base = 1'000'000'000u;
  std::array<std::uint32_t, 90> limbs_{};
  int size_ = 0;
};

void TrimTrailingZeros(DecimalNumber& n) {
  while (n.count > 0 && n.digits[n.count - 1] == '0') --n.count;
  if (n.count == 0) n.scale = 0;
}

// Reads the output of to_chars in scientific form ("-1.25e-05").
template <typename T>
DecimalNumber ShortestOf(T value) {
  DecimalNumber n;
  n.floatingPoint = true;
  n.negative = std::signbit(value);
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const char* p = buffer;
  if (*p == '-') ++p;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p != '.') n.digits[n.count++] = *p;
  int exponent = 0;
  // from_chars refuses a leading '+', so it is skipped. For 1.25e-05 the exponent is -5 and the
  // scale -4, as in 0.125 x 10^-4.
  std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, exponent);
  n.scale = exponent + 1;
  TrimTrailingZeros(n);
  return n;
}

}  // namespace

DecimalNumber DecimalNumber::FromInteger(std::uint64_t magnitude, bool isNegative) {
  DecimalNumber n;
  n.negative = isNegative && magnitude != 0;
  if (magnitude == 0) return n;
  const auto r = std::to_chars(n.digits, n.digits + MaxDigits, magnitude);
  n.count = static_cast<int>(r.ptr - n.digits);
  n.scale = n.count;
  // Only count shrinks: 1200 keeps scale 4 with the digits 12.
  TrimTrailingZeros(n);
  return n;
}

DecimalNumber DecimalNumber::Exact(double value) {
  DecimalNumber n;
  n.floatingPoint = true;
  n.negative = std::signbit(value);
  if (value == 0.0 || !std::isfinite(value)) return n;
  // value = mantissa * 2^exponent with an odd integer mantissa below 2^53.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  // The mantissa is nonzero here, so the loop ends. For 0.125 it leaves 1 x 2^-3; then 5^3 = 125
  // gives three digits and scale 3 - 3 = 0.
  while ((mantissa & 1u) == 0) {
    mantissa >>= 1;
    ++exponent;
  }
  BigDecimal big(mantissa);
  if (exponent >= 0) {
    big.MultiplyPow2(exponent);
    n.count = big.WriteDigits(n.digits);
    n.scale = n.count;
  } else {
    // m / 2^k = m * 5^k / 10^k.
    big.MultiplyPow5(-exponent);
    n.count = big.WriteDigits(n.digits);
    n.scale = n.count + exponent;
  }
  TrimTrailingZeros(n);
  return n;
}

DecimalNumber DecimalNumber::Shortest(float value) { return ShortestOf(value); }
DecimalNumber DecimalNumber::Shortest(double value) { return ShortestOf(value); }

void DecimalNumber::RoundTo(int keep) {
  int i = keep < 0 ? 0 : (keep < count ? keep : count);
  // A negative keep fails the first test and leaves zero. Nines are dropped as the carry moves
  // left: 1996 at three digits becomes the digit 2 with scale 4, which is 2000. 996 at two digits
  // runs out of digits and becomes 1 with scale 4, which is 1000.
  if (i == keep && i < count && digits[i] >= '5') {
    while (i > 0 && digits[i - 1] == '9') --i;
    if (i > 0) {
      ++digits[i - 1];
    } else {
      ++scale;
      digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && digits[i - 1] == '0') --i;
  }
  count = i;
  if (count == 0) {
    scale = 0;
    if (!floatingPoint) negative = false;
  }
}

}  // namespace engine::text
