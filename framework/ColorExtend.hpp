#pragma once
// Colour helpers: the colour of sprites, interface graphics, materials and mesh renderers, alpha from
// 8-bit or unit values, the hexadecimal text of a colour and rich-text colour tags. The object forms
// read clear and set nothing on a missing object; each setter returns the colour it set.
#include <string>
#include <string_view>

#include "engine/math/Color.hpp"

namespace engine {
class Gradient;
class Material;
class MeshRenderer;
class SpriteRenderer;
namespace ui {
class Graphic;
}
}  // namespace engine

namespace ColorExtend {

engine::Color GetColor(const engine::SpriteRenderer* sprite);
engine::Color SetColor(engine::SpriteRenderer* sprite, engine::Color c);
engine::Color SetAlpha(engine::SpriteRenderer* sprite, float a);
engine::Color GetColor(const engine::ui::Graphic* graphic);
engine::Color SetColor(engine::ui::Graphic* graphic, engine::Color c);
engine::Color SetAlpha(engine::ui::Graphic* graphic, float a);
engine::Color GetColor(const engine::Material* material);
engine::Color SetColor(engine::Material* material, engine::Color c);
engine::Color SetAlpha(engine::Material* material, float a);

// The colour of the renderer's shared material (every renderer sharing it changes).
engine::Color SetColor(engine::MeshRenderer* renderer, engine::Color c);
// Makes the renderer's material its own first, so only this renderer fades.
engine::Color SetAlpha(engine::MeshRenderer* renderer, float a);
// Makes the renderer's material its own, colours it with the gradient at `from`, then runs the
// gradient from `from` to `to` over `duration` seconds (a tween that dies with the renderer).
// Returns the first colour.
engine::Color DOColor(engine::MeshRenderer* renderer, const engine::Gradient& gradient, float duration, float from,
                      float to);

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
