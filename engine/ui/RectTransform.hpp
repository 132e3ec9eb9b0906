#pragma once
// The transform of a widget: a rectangle placed in its parent's rectangle by anchors (fractions of
// the parent's rect), a pivot (a fraction of its own rect), an anchored position (the pivot's
// offset from the anchor reference point) and a size delta (its size beyond the anchors' span).
// As in the engine, the local position stays the stored truth and the anchored position is derived
// from it, so tweens of either agree. Changing this rect's anchors, pivot or size keeps its own
// anchored position and those of the widgets below it, so children anchored to an edge follow it.
// Widgets are created with GameObject::CreateWith<RectTransform>(name, parent).
#include <array>

#include "engine/core/Transform.hpp"
#include "engine/math/Rect.hpp"

namespace engine::ui {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void set_pivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(Vector2 v);

  Vector2 anchoredPosition() const;
  void set_anchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const;
  void set_anchoredPosition3D(Vector3 v);

  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  void set_offsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void set_offsetMax(Vector2 v);

  // The rectangle in local space, around the pivot.
  Rect rect() const;
  // Makes the rect `size` long on one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Corners in world space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;
  // True when the rect, scaled as on screen, is flat on an axis (no width or height, or scale 0).
  bool HasNoArea() const;
  // True when the screen point lies inside the rect (taking rotation and scale into account); a
  // rect without area contains no point.
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // The parent's rect, or an empty rect at the origin without a widget parent.
  Rect parentRect() const;

 private:
  Vector2 AnchorReference() const;
  // Applies a change to this rect, keeping the anchored positions of it and every widget below.
  template <class F>
  void Reshape(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine::ui
