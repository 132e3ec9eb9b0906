#pragma once
// Invariant-culture number text, as .NET Core 3.0 and later prints it ('.' decimal point, ','
// group separator, "NaN", "Infinity", "-Infinity").
//
// Default text (ToString(value)):
// - float and double: the shortest digits that read back as the same value (0.1f -> "0.1",
//   0.1 + 0.2 -> "0.30000000000000004"), in fixed notation unless the decimal exponent is below -4
//   or the integer part would need more than 9 digits (float) or 17 digits (double), then in
//   exponent notation "1E-05", "1.5E+10" (at least two exponent digits). -0.0 prints "-0".
// - integers: decimal digits. bool: "True" / "False".
//
// Format strings (ToString(value, format)): a letter with an optional precision is a standard
// format, anything else is a custom format.
// - Standard: "F<n>" fixed (default 2), "N<n>" fixed with group separators (default 2),
//   "E<n>" exponent (default 6, "1.234560E+003"), "G<n>" general (n significant digits; none or
//   0 is the default text), "R" the default text, "D<n>" integers only, zero-padded to n digits.
//   For float and double these round the exact binary value, half away from zero: 2.5 "F0" -> "3",
//   0.125 "F2" -> "0.13", 1.45f (1.45000005) "F1" -> "1.5", 1.005 (1.00499999999999989) "F2" -> "1.00".
// - Custom: '0' digit or zero, '#' digit, '.', ',' groups (or divides by 1000 before the point),
//   '%', per mille, "E+0" style exponents, quoted or backslash-escaped literals, and up to three
//   ';' sections (positive;negative;zero). A float or double is first cut to 7 (float) or 15
//   (double) significant digits, then rounded half away from zero at the format's last place; so
//   1.005 "#0.00" -> "1.01" (15 digits read 1.00500000000000) and 0.25f "#0.0" -> "0.3".
// - A negative float or double that rounds to zero keeps its sign: -0.001 "F2" -> "-0.00",
//   -0.001 "#0.0" -> "-0.0". Integers never print a negative zero.
// - A format .NET rejects (an unknown letter, "D" or "R" where they do not apply) logs a warning
//   and gives the default text.
//
// Math.Round is different: MathRound rounds half to even (2.5 -> 2, 0.125 at 2 digits -> 0.12).
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::text {

template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                  !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t> &&
                  !std::same_as<T, wchar_t>;

std::string ToString(float value);
std::string ToString(double value);
std::string ToString(bool value);
std::string ToString(std::int64_t value);
std::string ToString(std::uint64_t value);
template <Integer T>
std::string ToString(T value) {
  if constexpr (std::signed_integral<T>) return ToString(static_cast<std::int64_t>(value));
  else return ToString(static_cast<std::uint64_t>(value));
}

std::string ToString(float value, std::string_view format);
std::string ToString(double value, std::string_view format);
std::string ToString(std::int64_t value, std::string_view format);
std::string ToString(std::uint64_t value, std::string_view format);
template <Integer T>
std::string ToString(T value, std::string_view format) {
  if constexpr (std::signed_integral<T>) return ToString(static_cast<std::int64_t>(value), format);
  else return ToString(static_cast<std::uint64_t>(value), format);
}

// Math.Round: half to even (2.5 -> 2, -2.5 -> -2). With digits (0 to 15, clamped), the value is
// scaled by 10^digits in double, rounded and scaled back, so the product's own rounding counts:
// 0.125 -> 0.12, 2.675 (2.67499999999999982) -> 2.68 since 267.5 is the nearest double to its
// product, 1.005 -> 1. Values of 1e16 and more are returned as they are.
double MathRound(double value);
double MathRound(double value, int digits);

}  // namespace engine::text
