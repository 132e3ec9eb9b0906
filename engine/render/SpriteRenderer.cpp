/*
 * Picks the renderer's size from the draw mode: stored size or sprite bounds.
 */
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

Vector2 SpriteRenderer::size() const {
  if (drawMode != SpriteDrawMode::Simple) return size_;
  const Sprite* s = sprite_.get();
  return s ? s->boundsSize() : Vector2::zero();
}

}  // namespace engine
