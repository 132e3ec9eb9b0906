/*
 * Finds the mask that hides a screen point from an object, checking the object first and then its
 * parents up to the root.
 */
#include "engine/ui/RectMask2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

// An object whose transform is not a RectTransform contains no point, so its mask clips
// everything.
bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  return rt && rt->ContainsScreenPoint(screenPoint);
}

const RectMask2D* RectMask2D::ClipperOn(const GameObject* go, Vector2 screenPoint) {
  for (const RectMask2D* mask : go->GetComponents<RectMask2D>())
    if (mask->enabled() && !mask->IsRaycastLocationValid(screenPoint)) return mask;
  return nullptr;
}

const RectMask2D* RectMask2D::ClipperAt(const GameObject* go, Vector2 screenPoint) {
  for (; go; go = go->parent())
    if (const RectMask2D* mask = ClipperOn(go, screenPoint)) return mask;
  return nullptr;
}

}  // namespace engine::ui
