#pragma once
// A texture whose pixels the game writes and reads: set and get pixels, apply, re-initialise at a
// new size, and read pixels back from the active render texture.
#include <span>

#include "engine/math/Rect.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

enum class TextureFormat { Alpha8, RGB24, RGBA32, ARGB32 };

class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

  TextureFormat format() const { return format_; }
  int mipmapCount() const;

  Color GetPixel(int x, int y) const { return PixelAt(x, y); }
  // Out-of-range coordinates are ignored.
  void SetPixel(int x, int y, Color color);
  std::vector<Color32> GetPixels32() const { return pixels_; }
  // Needs exactly width x height colours; otherwise logs an error and changes nothing.
  void SetPixels32(std::span<const Color32> colors);

  // Resizes to width x height (contents cleared), optionally with a new format and mip chain.
  bool Reinitialize(int width, int height);
  bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

  // Uploads the pixels; the buffer already is the texture here, so this only counts.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  int applyCount() const { return applyCount_; }
  bool isReadable() const { return readable_; }

  // Copies the rectangle `source` of the active render texture to (destX, destY) of this texture;
  // logs an error without an active render texture.
  void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);

 private:
  Color32 Stored(Color32 c) const;

  TextureFormat format_;
  bool mipChain_;
  bool readable_ = true;
  int applyCount_ = 0;
};

}  // namespace engine
