/*
 * Derives a widget's rect and anchored position from its parent's rect, its anchors, pivot and
 * size delta, and writes placement back as a local position. Reads climb through parentRect() and
 * nothing is cached, so reshaping a parent changes what its descendants compute. The setters of
 * anchors, pivot and size go through Reshape, which records anchored positions first and restores
 * them afterwards.
 */
#include "engine/ui/RectTransform.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"

namespace engine::ui {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Appends parents before their children, and goes on through objects without a RectTransform, as
// widgets may sit below them.
void CollectBelow(const GameObject* go, std::vector<std::pair<RectTransform*, Vector2>>& out) {
  for (const auto& child : go->children()) {
    if (auto* rt = dynamic_cast<RectTransform*>(child->transform())) out.emplace_back(rt, rt->anchoredPosition());
    CollectBelow(child.get(), out);
  }
}
}  // namespace

Rect RectTransform::parentRect() const {
  const auto* p = dynamic_cast<const RectTransform*>(parent());
  return p ? p->rect() : Rect();
}

Rect RectTransform::rect() const {
  const Rect pr = parentRect();
  // With anchors 0 to 1 in a parent 200 wide and a size delta of -20, the width is 180; pivot 0.5
  // then puts xMin at -90.
  const Vector2 size = Mul(anchorMax_ - anchorMin_, pr.size()) + sizeDelta_;
  const Vector2 min = -Mul(pivot_, size);
  return {min.x, min.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect pr = parentRect();
  const Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return pr.position() + Mul(anchor, pr.size());
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 p = localPosition();
  return Vector2(p.x, p.y) - AnchorReference();
}

void RectTransform::set_anchoredPosition(Vector2 v) {
  const Vector2 p = AnchorReference() + v;
  set_localPosition({p.x, p.y, localPosition().z});
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void RectTransform::set_anchoredPosition3D(Vector3 v) {
  const Vector2 p = AnchorReference() + Vector2(v.x, v.y);
  set_localPosition({p.x, p.y, v.z});
}

template <class F>
void RectTransform::Reshape(F&& change) {
  // Both reads must come before change(), because anchored positions are derived from the old
  // shape.
  const Vector2 own = anchoredPosition();
  std::vector<std::pair<RectTransform*, Vector2>> below;
  CollectBelow(gameObject(), below);
  change();
  set_anchoredPosition(own);
  // Parents come before their children, so each child sees its parent's final rect.
  for (auto& [rt, pos] : below) rt->set_anchoredPosition(pos);
}

void RectTransform::set_anchorMin(Vector2 v) {
  Reshape([&] { anchorMin_ = v; });
}
void RectTransform::set_anchorMax(Vector2 v) {
  Reshape([&] { anchorMax_ = v; });
}
void RectTransform::set_pivot(Vector2 v) {
  Reshape([&] { pivot_ = v; });
}
void RectTransform::set_sizeDelta(Vector2 v) {
  Reshape([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_); }

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size 100 and position
// 0, going from -50 to -30 gives offset 20, size 80 and position 10, so offsetMax stays 50.
void RectTransform::set_offsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  const Vector2 moved = anchoredPosition() + Mul(offset, Vector2::one() - pivot_);
  set_sizeDelta(sizeDelta_ - offset);
  set_anchoredPosition(moved);
}

void RectTransform::set_offsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  const Vector2 moved = anchoredPosition() + Mul(offset, pivot_);
  set_sizeDelta(sizeDelta_ + offset);
  set_anchoredPosition(moved);
}

// The anchors' span supplies part of the size: for 150 in a parent 200 wide with a span of 0.5,
// the delta is 150 - 100 = 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect pr = parentRect();
  Vector2 delta = sizeDelta_;
  if (axis == Axis::Horizontal)
    delta.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    delta.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  set_sizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
          Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  for (Vector3& c : corners) c = TransformPoint(c);
  return corners;
}

bool RectTransform::HasNoArea() const {
  const Rect r = rect();
  const Vector3 scale = lossyScale();
  return r.width * scale.x == 0.0f || r.height * scale.y == 0.0f;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  // A rect flattened to nothing on an axis covers no point (the inverse transform cannot map onto it).
  if (HasNoArea()) return false;
  // Screen pixels are taken as world x and y, at the depth of this rect's pivot. Points on the
  // edges count as inside.
  const Vector3 local = InverseTransformPoint({screenPoint.x, screenPoint.y, position().z});
  const Rect r = rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine::ui
