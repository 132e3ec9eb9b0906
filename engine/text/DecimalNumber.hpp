#pragma once
// The decimal digits a number formatter works on: value = 0.d1 d2 d3 ... x 10^scale, with no
// leading or trailing zero digits (zero has no digits at all) and the sign kept apart, so that a
// negative zero keeps its sign. Lives on the stack: no heap allocation.
#include <cstdint>

namespace engine::text {

class DecimalNumber {
 public:
  // A double's exact expansion has at most 767 significant digits.
  static constexpr int MaxDigits = 800;

  static DecimalNumber FromInteger(std::uint64_t magnitude, bool negative);
  // Every digit of the binary value, exactly (finite values only).
  static DecimalNumber Exact(double value);
  // The shortest digits that read back as the same float, or the same double.
  static DecimalNumber Shortest(float value);
  static DecimalNumber Shortest(double value);

  // Keeps the first `count` digits and rounds half up on the dropped ones, which is half away from
  // zero since the sign is apart. A count at or below zero leaves zero, or one unit of the next
  // place up when count is 0 and the first digit is 5 or more. An integer that rounds to zero
  // loses its sign; a floating-point value keeps it.
  void RoundTo(int count);

  bool IsZero() const { return count == 0; }
  // Digit i as a character, or '\0' past the last one.
  char Digit(int i) const { return i < count ? digits[i] : '\0'; }

  bool negative = false;
  bool floatingPoint = false;
  int scale = 0;
  int count = 0;
  char digits[MaxDigits];
};

}  // namespace engine::text
