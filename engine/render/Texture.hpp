#pragma once
// Base of every texture: a size and a CPU-side RGBA8 pixel buffer, row by row from the bottom-left,
// so that copies, blits and read-backs can be checked by tests. Nothing is drawn.
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/math/Color.hpp"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

class Texture : public Asset {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  // The pixel at (x, y), clamped to the edges; clear when the texture has no pixels.
  Color32 PixelAt(int x, int y) const;
  // Bilinear sample at normalised coordinates (0..1 over the texture, pixel centres at half steps).
  Color Sample(float u, float v) const;
  const std::vector<Color32>& pixelData() const { return pixels_; }

 protected:
  Texture(int width, int height);
  void Allocate(int width, int height, Color32 fill);
  Color32& At(int x, int y) { return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]; }

  std::vector<Color32> pixels_;

 private:
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
