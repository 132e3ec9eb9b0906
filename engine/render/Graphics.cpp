/*
 * Fills a render target by sampling the source once per target pixel.
 */
#include "engine/render/Graphics.hpp"

#include "engine/render/RenderTexture.hpp"

namespace engine {

void Graphics::Blit(const Texture* source, RenderTexture* dest) {
  if (!dest) return;
  // Created before its size and pixels are used.
  dest->Create();
  if (source && source->width() > 0 && source->height() > 0) {
    const float w = static_cast<float>(dest->width());
    const float h = static_cast<float>(dest->height());
    Color32* out = dest->Pixels();
    // Samples at pixel centres: a target 4 wide reads u = 0.125, 0.375, 0.625 and 0.875.
    for (int y = 0; y < dest->height(); ++y)
      for (int x = 0; x < dest->width(); ++x)
        *out++ = Color32(source->Sample((static_cast<float>(x) + 0.5f) / w, (static_cast<float>(y) + 0.5f) / h));
  }
  // Happens even without a usable source, when no pixels are written.
  RenderTexture::set_active(dest);
}

}  // namespace engine
