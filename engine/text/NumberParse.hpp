#pragma once
// Invariant-culture number parsing with .NET's NumberStyles rules: '-'/'+' signs, '.' decimal
// point, ',' group separator (accepted anywhere after the first integer digit), blanks are space
// and tab to carriage return, "¤" is the currency symbol. The whole text must be used.
// - Integers: a fraction is allowed only when its digits are zeros ("1.0" reads 1, "1.5" fails);
//   out of range fails.
// - Floats: correctly rounded; too large gives +/-Infinity and too small +/-0 (as .NET Core 3.0+);
//   "NaN", "Infinity", "-Infinity" and "+Infinity" are read in any case.
// Each function returns nullopt where .NET's Parse would throw.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::text {

enum class NumberStyles : unsigned {
  None = 0,
  AllowLeadingWhite = 1,
  AllowTrailingWhite = 2,
  AllowLeadingSign = 4,
  AllowTrailingSign = 8,
  AllowParentheses = 16,
  AllowDecimalPoint = 32,
  AllowThousands = 64,
  AllowExponent = 128,
  AllowCurrencySymbol = 256,
  Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
  Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
  Float = Integer | AllowDecimalPoint | AllowExponent,
  Any = 511,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
  return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
  return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

// long.Parse / int.Parse; NumberStyles::Any also takes thousands separators, "(5)" and "1e3".
std::optional<std::int64_t> TryParseInt64(std::string_view text, NumberStyles styles = NumberStyles::Integer);
std::optional<std::int32_t> TryParseInt32(std::string_view text, NumberStyles styles = NumberStyles::Integer);
// float.Parse / double.Parse; the default style is Float with thousands separators.
std::optional<float> TryParseSingle(std::string_view text,
                                    NumberStyles styles = NumberStyles::Float | NumberStyles::AllowThousands);
std::optional<double> TryParseDouble(std::string_view text,
                                     NumberStyles styles = NumberStyles::Float | NumberStyles::AllowThousands);

}  // namespace engine::text
