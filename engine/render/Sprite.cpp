/*
 * Builds sprites either as plain sized handles or as a rectangle of a texture, whose name they
 * take.
 */
#include "engine/render/Sprite.hpp"

namespace engine {

// A pixelsPerUnit of zero or less becomes 100, so boundsSize never divides by zero.
Sprite::Sprite(std::string name, Vector2 sizePixels, Vector2 pivotNormalized, float pixelsPerUnit)
    : rect_(0, 0, sizePixels.x, sizePixels.y), pivot_(pivotNormalized), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {
  set_name(std::move(name));
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivotNormalized, float pixelsPerUnit) {
  auto sprite = std::make_unique<Sprite>(texture ? texture->name() : std::string(), rect.size(), pivotNormalized, pixelsPerUnit);
  sprite->texture_ = Ref<Texture2D>(texture);
  // Restores the rectangle's position, which the constructor set to the origin.
  sprite->rect_ = rect;
  return sprite;
}

}  // namespace engine
