/*
 * Stores pixels row by row and samples them bilinearly, with coordinates outside the texture
 * clamped to its edge.
 */
#include "engine/render/Texture.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Texture::Texture(int width, int height) { Allocate(width, height, Color32(0, 0, 0, 0)); }

void Texture::Allocate(int width, int height, Color32 fill) {
  // Negative sizes become zero, leaving an empty buffer that PixelAt reads as transparent black.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
}

Color32 Texture::PixelAt(int x, int y) const {
  if (pixels_.empty()) return Color32(0, 0, 0, 0);
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Color Texture::Sample(float u, float v) const {
  // Pixel centres lie at half steps: width 4 and u = 0.5 give fx = 1.5, an even mix of columns 1
  // and 2.
  const float fx = u * static_cast<float>(width_) - 0.5f;
  const float fy = v * static_cast<float>(height_) - 0.5f;
  // Floor keeps the fraction in range below zero: fx = -0.5 gives column -1, clamped to 0, and tx
  // = 0.5.
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  const Color bottom = Color::Lerp(PixelAt(x0, y0), PixelAt(x0 + 1, y0), tx);
  const Color top = Color::Lerp(PixelAt(x0, y0 + 1), PixelAt(x0 + 1, y0 + 1), tx);
  return Color::Lerp(bottom, top, ty);
}

}  // namespace engine
