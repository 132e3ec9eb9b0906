#pragma once
// A sprite drawn in the world: the sprite, a tint, flips and, for sliced and tiled drawing, its own
// size in world units (a simple sprite is as large as the sprite).
#include "engine/core/Ref.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
 public:
  Sprite* sprite() const { return sprite_.get(); }
  void set_sprite(Sprite* s) { sprite_ = Ref<Sprite>(s); }

  // World units: the set size when sliced or tiled, the sprite's bounds when simple (zero without one).
  Vector2 size() const;
  void set_size(Vector2 s) { size_ = s; }

  Color color = Color::white();
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  bool flipX = false;
  bool flipY = false;

 private:
  Ref<Sprite> sprite_;
  Vector2 size_ = Vector2::one();
};

}  // namespace engine
