#include "framework/ColorExtend.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace ColorExtend {

namespace {

constexpr const char* kFallbackHex = "BE0A00FF";

bool Finite(engine::Color c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

void AppendHex(std::string& out, std::uint8_t v) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[v >> 4];
  out += kDigits[v & 0x0F];
}

}  // namespace

engine::Color SetAlpha(engine::Color c, int a) {
  c.a = a < 0 ? 1.0f : static_cast<float>(a) / 255.0f;
  return c;
}

engine::Color SetAlpha(engine::Color c, float a) {
  c.a = a < 0.0f ? 1.0f : a;
  return c;
}

std::string ConverterColor(engine::Color c, int alpha) {
  c.a = static_cast<float>(alpha) / 255.0f;
  if (!Finite(c)) {
    engine::Debug::LogError(std::string("RGBConverter: colour channel is not a finite number\n") +
                            "at ColorExtend::ConverterColor");
    return kFallbackHex;
  }
  const engine::Color32 c32(c);
  std::string hex;
  hex.reserve(8);
  AppendHex(hex, c32.r);
  AppendHex(hex, c32.g);
  AppendHex(hex, c32.b);
  AppendHex(hex, c32.a);
  return hex;
}

std::string ConvertStringColor(std::string_view text, engine::Color c) {
  std::string out = "<color=#" + ConverterColor(c, 255) + ">";
  out += text;
  out += "</color>";
  return out;
}

}  // namespace ColorExtend
