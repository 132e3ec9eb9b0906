/*
 * Does colour arithmetic channel by channel in floats and converts implicitly to and from a byte
 * form for compact storage. The operators treat alpha like the other channels and do not clamp, so
 * sums may leave [0, 1] until the conversion to bytes clamps them.
 */
#pragma once
// RGBA colour in linear floats [0, 1], with the engine's 8-bit companion.
#include <cstdint>

#include "engine/math/Mathf.hpp"

namespace engine {

struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // Green is 235/255 and blue 4/255, so as bytes this reads (255, 235, 4).
  static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // t is held to [0, 1], so the result does not run past either end.
  static Color Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }

  friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend constexpr bool operator==(Color x, Color y) = default;
};

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  Color32(Color c);
  // Byte values survive the trip to floats and back, since rounding undoes the division.
  operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  friend constexpr bool operator==(Color32 x, Color32 y) = default;
};

}  // namespace engine
