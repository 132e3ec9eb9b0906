/*
 * Checks pixel storage in textures, scaled copies into render textures, and sprites cut from a
 * texture. Blit writes to a render texture and leaves it active; ReadPixels then copies from
 * whichever target is active, so the order of those calls matters.
 */
#include "engine/render/Texture2D.hpp"

#include <gtest/gtest.h>

#include "engine/render/Graphics.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Sprite.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Color32;
using engine::RenderTexture;
using engine::Texture2D;

class TextureTest : public EngineTest {};

TEST_F(TextureTest, PixelsFollowTheFormat) {
  Texture2D rgba(2, 2);
  rgba.SetPixel(1, 0, engine::Color(1, 0, 0, 0.5f));
  // 0.5 x 255 = 127.5 is rounded up to 128.
  EXPECT_EQ(Color32(rgba.GetPixel(1, 0)), Color32(255, 0, 0, 128));
  Texture2D rgb(2, 2, engine::TextureFormat::RGB24);
  rgb.SetPixel(0, 0, engine::Color(0, 1, 0, 0));
  // RGB24 stores no alpha, so the 0 written is lost and the pixel reads as opaque.
  EXPECT_EQ(Color32(rgb.GetPixel(0, 0)), Color32(0, 255, 0, 255));
  rgba.SetPixel(5, 5, engine::Color::white());  // ignored
  EXPECT_TRUE(rgba.Reinitialize(4, 1));
  EXPECT_EQ(rgba.width(), 4);
  EXPECT_EQ(rgba.GetPixels32().size(), 4u);
  // A size of zero is refused and reported by the return value.
  EXPECT_FALSE(rgba.Reinitialize(0, 3));
  // The larger side decides: 256 halves eight times to reach 1, which makes nine levels.
  EXPECT_EQ(Texture2D(256, 64).mipmapCount(), 9);
  EXPECT_EQ(Texture2D(256, 64, engine::TextureFormat::RGBA32, false).mipmapCount(), 1);
}

TEST_F(TextureTest, ABlitResamplesBilinearlyAndReadPixelsCopiesTheActiveTarget) {
  Texture2D source(2, 1);
  const std::vector<Color32> pixels{Color32(0, 0, 0, 255), Color32(255, 255, 255, 255)};
  source.SetPixels32(pixels);
  RenderTexture* target = RenderTexture::GetTemporary(4, 1);
  engine::Graphics::Blit(&source, target);
  EXPECT_EQ(RenderTexture::active(), target);
  // Samples at a quarter-pixel either side of the two source pixels.
  EXPECT_EQ(target->PixelAt(0, 0).r, 0);
  // Target pixel 1 has its centre at 1.5 x 2/4 - 0.5 = 0.25 between the source pixels: 0.25 x 255
  // = 63.75, rounded to 64. The outer pixels fall beyond the source centres and take the edge
  // values.
  EXPECT_EQ(target->PixelAt(1, 0).r, 64);
  EXPECT_EQ(target->PixelAt(2, 0).r, 191);
  EXPECT_EQ(target->PixelAt(3, 0).r, 255);

  Texture2D copy(4, 1);
  copy.ReadPixels({0, 0, 4, 1}, 0, 0);
  copy.Apply();
  EXPECT_EQ(copy.GetPixels32(), target->pixelData());
  EXPECT_EQ(copy.applyCount(), 1);

  // The target is made inactive before its release, which also sets up the ReadPixels call below
  // that finds no active target.
  RenderTexture::set_active(nullptr);
  RenderTexture::ReleaseTemporary(target);
  EXPECT_EQ(RenderTexture::GetTemporary(4, 1), target) << "released targets are reused";
  copy.ReadPixels({0, 0, 4, 1}, 0, 0);
  EXPECT_TRUE(log->Contains("ReadPixels on '' without an active render texture"));
}

TEST_F(TextureTest, ASpriteShowsARectOfItsTextureUntilTheTextureGoes) {
  auto texture = std::make_unique<Texture2D>(128, 64);
  texture->set_name("adImageTexture_128x64");
  auto sprite = engine::Sprite::Create(texture.get(), {0, 0, 128, 64}, {0.5f, 0.5f});
  EXPECT_EQ(sprite->texture(), texture.get());
  EXPECT_EQ(sprite->name(), "adImageTexture_128x64");
  // The pivot is given as a fraction of the rect and read back in pixels: 0.5 x 128 and 0.5 x 64.
  EXPECT_EQ(sprite->pivot(), engine::Vector2(64, 32));
  // The sprite does not keep its texture alive; once the owner frees it, the sprite reports none.
  texture.reset();
  EXPECT_EQ(sprite->texture(), nullptr);
}

}  // namespace
}  // namespace tarmac::test
