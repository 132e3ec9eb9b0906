/*
 * Converts points between world, viewport and screen space from the camera's transform and view
 * size. World and screen are linked through viewport space, and both directions share HalfExtents
 * and pixelRect, so a change to the formula of one direction must be matched in the other. The
 * view size is not cached but worked out anew from the current rect and target.
 */
#include "engine/render/Camera.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/render/RenderWorld.hpp"

namespace engine {

Camera::Camera() { RenderWorld::Get().cameras.Add(this); }

Camera* Camera::main() {
  Camera* found = nullptr;
  RenderWorld::Get().cameras.ForEach([&](Camera* c) {
    // Without the test on found, a later match would replace the first.
    if (!found && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) found = c;
  });
  return found;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  RenderWorld::Get().cameras.ForEach([&](Camera* c) {
    if (c->isActiveAndEnabled()) out.push_back(c);
  });
  return out;
}

Rect Camera::pixelRect() const {
  Vector2 full = DisplaySize::Get();
  if (const RenderTexture* t = targetTexture_.get()) full = {static_cast<float>(t->width()), static_cast<float>(t->height())};
  return {rect.x * full.x, rect.y * full.y, rect.width * full.x, rect.height * full.y};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector2 Camera::HalfExtents() const {
  // A field of view of 60 gives tan(30 degrees), about 0.577 per unit of depth.
  const float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform* t = transform();
  const Vector3 v = Quaternion::Inverse(t->rotation()) * (world - t->position());
  const Vector2 half = HalfExtents();
  // Perspective divides by depth; a point at the camera plane maps to the centre.
  const float scale = orthographic ? 1.0f : (v.z != 0.0f ? 1.0f / v.z : 0.0f);
  // Maps -half..half to 0..1: v.x equal to half.x at depth 1 gives 1. Behind a perspective camera
  // the negative depth mirrors x and y, so callers need z to tell the two sides apart.
  return {v.x * scale / half.x * 0.5f + 0.5f, v.y * scale / half.y * 0.5f + 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector2 half = HalfExtents();
  // At depth 0 a perspective view has no width, so each viewport point lands on the camera
  // position.
  const float scale = orthographic ? 1.0f : viewport.z;
  const Vector3 v{(viewport.x - 0.5f) * 2.0f * half.x * scale, (viewport.y - 0.5f) * 2.0f * half.y * scale, viewport.z};
  const Transform* t = transform();
  return t->position() + t->rotation() * v;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const Rect r = pixelRect();
  // An axis without pixels yields 0 instead of dividing by zero.
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

void Camera::Render() {
  ++renderCount_;
  if (RenderTexture* t = targetTexture_.get()) t->Clear(backgroundColor);
}

}  // namespace engine
