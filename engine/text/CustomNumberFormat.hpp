#pragma once
// The custom numeric format engine behind ToString(value, "#0.0"): sections, digit placeholders,
// groups, scaling, exponents and literals. NumberFormat.hpp documents the rules.
#include <string>
#include <string_view>

#include "engine/text/DecimalNumber.hpp"

namespace engine::text {

// Formats `number` (already cut to the value's custom-format precision) with `format`.
std::string FormatCustom(DecimalNumber& number, std::string_view format);

// Appends symbol, sign ('-', or '+' when asked) and at least `minDigits` exponent digits.
void AppendExponent(std::string& out, int value, char symbol, int minDigits, bool positiveSign);

}  // namespace engine::text
