/*
 * Keeps a CPU pixel buffer in the form its format can hold: the constructor, both setters,
 * Reinitialize and ReadPixels all pass colours through Stored, so reads return the buffer
 * unchanged. SetPixel and ReadPixels check bounds before calling At, which does bare index
 * arithmetic.
 */
#include "engine/render/Texture2D.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/render/RenderTexture.hpp"

namespace engine {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height), format_(format), mipChain_(mipChain) {
  // The base class knows no format, so the pixels it allocated are converted here.
  for (auto& p : pixels_) p = Stored(p);
}

int Texture2D::mipmapCount() const {
  if (!mipChain_) return 1;
  // The larger side sets the chain length: 256 x 64 gives bit_width(256) = 9 levels, from 256 down
  // to 1.
  const unsigned largest = static_cast<unsigned>(std::max(width(), height()));
  return largest == 0 ? 1 : std::bit_width(largest);
}

// The format decides which channels survive a write.
Color32 Texture2D::Stored(Color32 c) const {
  switch (format_) {
    case TextureFormat::RGB24:
      c.a = 255;
      break;
    case TextureFormat::Alpha8:
      c.r = c.g = c.b = 255;
      break;
    default:
      break;
  }
  return c;
}

void Texture2D::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  At(x, y) = Stored(Color32(color));
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
  if (colors.size() != pixels_.size()) {
    Debug::LogError("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                    std::to_string(pixels_.size()) + " pixels of '" + name() + "'");
    return;
  }
  for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = Stored(colors[i]);
}

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, format_, mipChain_); }

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
  // Refused before any assignment, so a failed call keeps the old pixels and format.
  if (width <= 0 || height <= 0) return false;
  format_ = format;
  mipChain_ = mipChain;
  // Needs the new format_ in place, because Stored reads it: RGB24 clears to opaque black, Alpha8
  // to white with zero alpha.
  Allocate(width, height, Stored(Color32(0, 0, 0, 0)));
  return true;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
  ++applyCount_;
  if (makeNoLongerReadable) readable_ = false;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY, bool /*recalculateMipMaps*/) {
  const RenderTexture* from = RenderTexture::active();
  if (!from) {
    Debug::LogError("ReadPixels on '" + name() + "' without an active render texture");
    return;
  }
  // Floor, not a plain cast, so that -0.5 starts at pixel -1 instead of 0.
  const int sx = static_cast<int>(std::floor(source.x));
  const int sy = static_cast<int>(std::floor(source.y));
  const int w = static_cast<int>(source.width);
  const int h = static_cast<int>(source.height);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int fx = sx + x, fy = sy + y, tx = destX + x, ty = destY + y;
      // Skipping single pixels keeps the rest aligned; without this test PixelAt would clamp and
      // repeat the edge pixels.
      if (fx < 0 || fy < 0 || fx >= from->width() || fy >= from->height()) continue;
      if (tx < 0 || ty < 0 || tx >= width() || ty >= height()) continue;
      At(tx, ty) = Stored(from->PixelAt(fx, fy));
    }
}

}  // namespace engine
