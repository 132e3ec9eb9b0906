#pragma once
// A picture: a named handle with a size in pixels, optionally a rectangle of a texture. Content
// registers sprites by path; the game also makes sprites from textures it receives.
#include <memory>
#include <string>

#include "engine/core/Asset.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Rect.hpp"
#include "engine/render/Texture2D.hpp"

namespace engine {

class Sprite : public Asset {
 public:
  Sprite(std::string name, Vector2 sizePixels, Vector2 pivotNormalized = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

  // A sprite showing `rect` of `texture`, pivot given as a fraction of the rect.
  static std::unique_ptr<Sprite> Create(Texture2D* texture, Rect rect, Vector2 pivotNormalized,
                                        float pixelsPerUnit = 100.0f);

  // The texture; none for a plain handle or once the texture is gone.
  Texture2D* texture() const { return texture_.get(); }
  Rect rect() const { return rect_; }
  Rect textureRect() const { return rect_; }
  // Pivot in pixels from the rect's lower-left corner.
  Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units at the sprite's pixels-per-unit.
  Vector2 boundsSize() const { return rect_.size() / pixelsPerUnit_; }

 private:
  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
