#pragma once
// Colour helpers: alpha from 8-bit or unit values, the hexadecimal text of a colour and rich-text
// colour tags.
#include <string>
#include <string_view>

#include "engine/math/Color.hpp"

namespace ColorExtend {

// The colour with alpha a / 255; a negative a gives alpha 1.
engine::Color SetAlpha(engine::Color c, int a);
// The colour with alpha a; a negative a gives alpha 1.
engine::Color SetAlpha(engine::Color c, float a);

// "RRGGBBAA" in upper-case hexadecimal of the colour with alpha / 255 (channels clamped to [0, 1]).
// A colour that has no such text (a channel that is not a finite number) logs "RGBConverter: ..."
// and gives the fallback "BE0A00FF".
std::string ConverterColor(engine::Color c, int alpha);
// The rich-text colour tag around `text`: "<color=#RRGGBBFF>" + text + "</color>".
std::string ConvertStringColor(std::string_view text, engine::Color c);

}  // namespace ColorExtend
