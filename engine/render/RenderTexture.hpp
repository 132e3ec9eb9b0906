#pragma once
// A render target: a texture that cameras and blits write into. One of them may be the active
// target that ReadPixels reads from. Temporary targets come from a per-runtime pool.
#include "engine/render/Texture.hpp"

namespace engine {

enum class RenderTextureFormat { ARGB32, Default, RHalf, Depth };

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits, RenderTextureFormat format = RenderTextureFormat::ARGB32);

  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }
  bool Create();
  void Release();
  bool IsCreated() const { return created_; }
  // Fills every pixel; creates the target when needed.
  void Clear(Color color);

  static RenderTexture* active();
  static void set_active(RenderTexture* target);

  // A pooled target of this size, reused once released.
  static RenderTexture* GetTemporary(int width, int height, int depthBits = 0,
                                     RenderTextureFormat format = RenderTextureFormat::ARGB32);
  static void ReleaseTemporary(RenderTexture* target);

 private:
  friend class Graphics;
  Color32* Pixels() { return pixels_.data(); }

  int depth_;
  RenderTextureFormat format_;
  bool created_ = false;
};

}  // namespace engine
