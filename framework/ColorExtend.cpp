/*
 * Reads and writes colours on sprites, interface graphics, materials and mesh renderers through
 * one set of overloads, and turns colours into hex text for rich-text tags. The setters return the
 * colour they worked out, and a null target is skipped rather than treated as an error. Mesh
 * renderers pass their work on to the material overloads.
 */
#include "framework/ColorExtend.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Gradient.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"

namespace ColorExtend {

namespace {

// Same eight-digit form as a converted colour, without the '#', so callers can use it unchanged.
constexpr const char* kFallbackHex = "BE0A00FF";

bool Finite(engine::Color c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// The high half comes first and zeros are kept: 190 is 11 and 14, giving "BE".
void AppendHex(std::string& out, std::uint8_t v) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[v >> 4];
  out += kDigits[v & 0x0F];
}

engine::Color WithAlpha(engine::Color c, float a) {
  c.a = a;
  return c;
}

}  // namespace

engine::Color GetColor(const engine::SpriteRenderer* sprite) { return sprite ? sprite->color : engine::Color::clear(); }
engine::Color SetColor(engine::SpriteRenderer* sprite, engine::Color c) {
  if (sprite) sprite->color = c;
  return c;
}
// With a null sprite nothing is written, and the result is the clear colour carrying the requested
// alpha.
engine::Color SetAlpha(engine::SpriteRenderer* sprite, float a) { return SetColor(sprite, WithAlpha(GetColor(sprite), a)); }

engine::Color GetColor(const engine::ui::Graphic* graphic) { return graphic ? graphic->color() : engine::Color::clear(); }
engine::Color SetColor(engine::ui::Graphic* graphic, engine::Color c) {
  if (graphic) graphic->set_color(c);
  return c;
}
engine::Color SetAlpha(engine::ui::Graphic* graphic, float a) { return SetColor(graphic, WithAlpha(GetColor(graphic), a)); }

engine::Color GetColor(const engine::Material* material) { return material ? material->color() : engine::Color::clear(); }
engine::Color SetColor(engine::Material* material, engine::Color c) {
  if (material) material->set_color(c);
  return c;
}
engine::Color SetAlpha(engine::Material* material, float a) {
  return SetColor(material, WithAlpha(GetColor(material), a));
}

// The conditional gives a typed null Material pointer, so a null renderer still lands in the
// material overload and its null check.
engine::Color SetColor(engine::MeshRenderer* renderer, engine::Color c) {
  return SetColor(renderer ? renderer->sharedMaterial() : nullptr, c);
}

// Calls material() before sharedMaterial(), which SetColor above does not. A null renderer returns
// plain clear, without the requested alpha.
engine::Color SetAlpha(engine::MeshRenderer* renderer, float a) {
  if (!renderer) return engine::Color::clear();
  renderer->material();
  return SetAlpha(renderer->sharedMaterial(), a);
}

engine::Color DOColor(engine::MeshRenderer* renderer, const engine::Gradient& gradient, float duration, float from,
                      float to) {
  const engine::Color first = gradient.Evaluate(from);
  if (!renderer || !renderer->material()) return first;
  // Applies the starting colour now, so it does not wait for the first tween step.
  SetColor(renderer->material(), first);
  const engine::Ref<engine::MeshRenderer> handle = renderer;
  // The tween outlives this call, so it keeps its own copy of the gradient and a handle to the
  // renderer. Each step skips its work when the handle gives null.
  engine::Tweens::Float(from, to, duration, [handle, gradient](float value) {
    if (engine::MeshRenderer* r = handle.get()) SetColor(r->material(), gradient.Evaluate(value));
  }).SetTarget(renderer);
  return first;
}

// Takes alpha on a 0 to 255 scale, and negative means opaque. The argument's type picks the scale:
// SetAlpha(c, 1) gives 1/255, nearly invisible, while SetAlpha(c, 1.0f) gives full opacity.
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
  // Checked before the conversion to bytes, which has no meaningful result for a NaN or an
  // infinity.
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

// The colour's own alpha is ignored in favour of 255. A colour that cannot be converted still
// yields a complete tag, opening with "<color=#BE0A00FF>". The text goes in as it stands.
std::string ConvertStringColor(std::string_view text, engine::Color c) {
  std::string out = "<color=#" + ConverterColor(c, 255) + ">";
  out += text;
  out += "</color>";
  return out;
}

}  // namespace ColorExtend
