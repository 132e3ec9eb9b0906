#pragma once
// A camera: its projection (orthographic or perspective), its viewport on the screen or a target
// texture, and the conversions between world, viewport and screen points. `main` is the first
// enabled camera tagged "MainCamera". Rendering only clears the target to the background colour.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Rect.hpp"
#include "engine/render/RenderTexture.hpp"

namespace engine {

class Camera : public Behaviour {
 public:
  Camera();

  // The first enabled camera on an active object tagged "MainCamera"; none otherwise.
  static Camera* main();
  // Enabled cameras on active objects, in creation order.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  RenderTexture* targetTexture() const { return targetTexture_.get(); }
  void set_targetTexture(RenderTexture* t) { targetTexture_ = Ref<RenderTexture>(t); }

  // The viewport in pixels: `rect` (normalised) of the target texture, or of the screen.
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const;

  // Screen points are pixels from the lower-left corner with z the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // Viewport points are 0..1 across the view.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;

  // Clears the target texture (when set) to the background colour.
  void Render();
  int renderCount() const { return renderCount_; }

  bool orthographic = false;
  float orthographicSize = 5.0f;    // half the view height in world units
  float fieldOfView = 60.0f;        // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  int cullingMask = -1;

 private:
  // Half extents of the view at distance 1 (perspective) or in world units (orthographic).
  Vector2 HalfExtents() const;

  Ref<RenderTexture> targetTexture_;
  int renderCount_ = 0;
};

}  // namespace engine
