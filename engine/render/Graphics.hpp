#pragma once
// Drawing into render targets, as far as the game needs it headless: copying a texture into a
// target of any size with bilinear filtering.
namespace engine {

class Texture;
class RenderTexture;

class Graphics {
 public:
  // Resamples `source` into `dest` and makes `dest` the active render texture.
  static void Blit(const Texture* source, RenderTexture* dest);
};

}  // namespace engine
