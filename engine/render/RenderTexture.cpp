/*
 * Tracks whether a target counts as created and forwards the active target and temporary targets
 * to the current runtime's RenderWorld, so these statics are shared per runtime.
 */
#include "engine/render/RenderTexture.hpp"

#include "engine/render/RenderWorld.hpp"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : Texture(width, height), depth_(depthBits), format_(format) {}

bool RenderTexture::Create() {
  // The Texture constructor has already allocated the pixels, so this only sets the flag; it fails
  // when either side was clamped to zero.
  created_ = width() > 0 && height() > 0;
  return created_;
}

void RenderTexture::Release() {
  created_ = false;
  // A released target must not stay active; its pixels are kept.
  if (RenderWorld::Get().activeTarget == this) RenderWorld::Get().activeTarget.reset();
}

void RenderTexture::Clear(Color color) {
  Create();
  Allocate(width(), height(), Color32(color));
}

RenderTexture* RenderTexture::active() { return RenderWorld::Get().activeTarget.get(); }

void RenderTexture::set_active(RenderTexture* target) { RenderWorld::Get().activeTarget = Ref<RenderTexture>(target); }

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
  return RenderWorld::Get().AcquireTemporary(width, height, depthBits, format);
}

void RenderTexture::ReleaseTemporary(RenderTexture* target) { RenderWorld::Get().ReleaseTemporary(target); }

}  // namespace engine
