/*
 * Turns float colours into bytes, clamping each channel and then rounding: 0.5 gives 128.
 */
#include "engine/math/Color.hpp"

namespace engine {

namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

}  // namespace engine
