/*
 * Reads and changes single parts of a transform's position, scale and rotation, starts scale
 * tweens, and walks children. The component setters share one read, change and write-back path, so
 * the components they don't name keep their values. The whole-vector setters write directly, and
 * their float overloads forward to them, which leaves the null test in one place. Calls that hand
 * children to the pool work from handles collected beforehand, because the hierarchy may change
 * while they run.
 */
#include "framework/TransformExtend.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweener.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/ObjectPool.hpp"

using engine::Transform;
using engine::Vector3;

namespace TransformExtend {

namespace {

// Applies `change` to a copy of one of the transform's vectors and writes it back.
template <class F>
void Edit(Transform* t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3), F change) {
  // This test covers every setter built on Edit, so those setters pass their transform on
  // unchecked.
  if (!t) return;
  Vector3 v = (t->*get)();
  change(v);
  (t->*set)(v);
}
template <class F>
void EditPosition(Transform* t, F change) {
  // Getter and setter must work in the same space: a world position written back as a local one
  // would move a parented transform.
  Edit(t, &Transform::position, &Transform::set_position, change);
}
template <class F>
void EditLocalPosition(Transform* t, F change) {
  Edit(t, &Transform::localPosition, &Transform::set_localPosition, change);
}
template <class F>
void EditLocalScale(Transform* t, F change) {
  Edit(t, &Transform::localScale, &Transform::set_localScale, change);
}

// Shared ending of the scale tweens. An empty callback is not registered, and the returned pointer
// is the tween passed in, so the caller may go on configuring it but does not own it.
engine::Tweener* Finish(engine::Tweener& tween, std::function<void()> onDone, engine::Ease ease) {
  tween.SetEase(ease);
  if (onDone) tween.OnComplete(std::move(onDone));
  return &tween;
}

// A snapshot in sibling order. Handles are used instead of plain pointers so that a child
// destroyed during the later loop reads as none. A missing transform gives an empty list, which
// makes the callers' loops do nothing.
std::vector<engine::Ref<Transform>> ChildHandles(const Transform* t) {
  std::vector<engine::Ref<Transform>> out;
  if (!t) return out;
  const int count = t->childCount();
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.emplace_back(t->GetChild(i));
  return out;
}

}  // namespace

// Zero is also a valid coordinate, so a caller that must tell a missing transform from one at the
// origin has to test the pointer itself.
float GetPosX(const Transform* t) { return t ? t->position().x : 0.0f; }
float GetPosY(const Transform* t) { return t ? t->position().y : 0.0f; }
float GetPosZ(const Transform* t) { return t ? t->position().z : 0.0f; }
float GetLocalPosX(const Transform* t) { return t ? t->localPosition().x : 0.0f; }
float GetLocalPosY(const Transform* t) { return t ? t->localPosition().y : 0.0f; }
float GetLocalPosZ(const Transform* t) { return t ? t->localPosition().z : 0.0f; }

void SetPosition(Transform* t, Vector3 v) {
  if (t) t->set_position(v);
}
void SetPosition(Transform* t, float x, float y, float z) { SetPosition(t, Vector3(x, y, z)); }
void SetLocalPosition(Transform* t, Vector3 v) {
  if (t) t->set_localPosition(v);
}
void SetLocalPosition(Transform* t, float x, float y, float z) { SetLocalPosition(t, Vector3(x, y, z)); }
// With the position at (1, 2, 3), SetX to 5 writes (5, 2, 3).
void SetX(Transform* t, float x) { EditPosition(t, [x](Vector3& p) { p.x = x; }); }
void SetY(Transform* t, float y) { EditPosition(t, [y](Vector3& p) { p.y = y; }); }
void SetZ(Transform* t, float z) { EditPosition(t, [z](Vector3& p) { p.z = z; }); }
void SetLocalX(Transform* t, float x) { EditLocalPosition(t, [x](Vector3& p) { p.x = x; }); }
void SetLocalY(Transform* t, float y) { EditLocalPosition(t, [y](Vector3& p) { p.y = y; }); }
void SetLocalZ(Transform* t, float z) { EditLocalPosition(t, [z](Vector3& p) { p.z = z; }); }
// Adds to the value read at the call, so repeated calls accumulate: from x = 1, two calls with 2
// give 5.
void AddLocalX(Transform* t, float d) { EditLocalPosition(t, [d](Vector3& p) { p.x += d; }); }
void AddLocalY(Transform* t, float d) { EditLocalPosition(t, [d](Vector3& p) { p.y += d; }); }
void AddLocalZ(Transform* t, float d) { EditLocalPosition(t, [d](Vector3& p) { p.z += d; }); }

float GetScaleX(const Transform* t) { return t ? t->localScale().x : 0.0f; }
float GetScaleY(const Transform* t) { return t ? t->localScale().y : 0.0f; }
float GetScaleZ(const Transform* t) { return t ? t->localScale().z : 0.0f; }
void SetScale(Transform* t, float s) { SetScale(t, Vector3(s, s, s)); }
void SetScale(Transform* t, Vector3 v) {
  if (t) t->set_localScale(v);
}
void SetScale(Transform* t, float x, float y, float z) { SetScale(t, Vector3(x, y, z)); }
void SetScaleX(Transform* t, float x) { EditLocalScale(t, [x](Vector3& s) { s.x = x; }); }
void SetScaleY(Transform* t, float y) { EditLocalScale(t, [y](Vector3& s) { s.y = y; }); }
void SetScaleZ(Transform* t, float z) { EditLocalScale(t, [z](Vector3& s) { s.z = z; }); }

// The rect forms use the same setters as plain transforms, including their handling of a missing
// one.
void SetLocalScale(engine::ui::RectTransform* rect, float s) { SetScale(rect, s); }
void SetLocalScale(engine::ui::RectTransform* rect, Vector3 v) { SetScale(rect, v); }

engine::Tweener* DOLocalScale(engine::ui::RectTransform* rect, float end, float duration, std::function<void()> onDone,
                              engine::Ease ease) {
  // Without a rect no tween exists and the callback never runs, so a caller that chains on the
  // result must test it first.
  if (!rect) return nullptr;
  // The z scale is read when the tween is made and serves as its own end value: from (1, 1, 2)
  // with end 1.5 the target is (1.5, 1.5, 2).
  return Finish(engine::DOScale(rect, Vector3(end, end, rect->localScale().z), duration), std::move(onDone), ease);
}
engine::Tweener* DOLocalScaleX(engine::ui::RectTransform* rect, float end, float duration, std::function<void()> onDone,
                               engine::Ease ease) {
  if (!rect) return nullptr;
  return Finish(engine::DOScaleX(rect, end, duration), std::move(onDone), ease);
}
engine::Tweener* DOLocalScaleY(engine::ui::RectTransform* rect, float end, float duration, std::function<void()> onDone,
                               engine::Ease ease) {
  if (!rect) return nullptr;
  return Finish(engine::DOScaleY(rect, end, duration), std::move(onDone), ease);
}

Vector3 GetRotation(const Transform* t) { return t ? t->eulerAngles() : Vector3::zero(); }
Vector3 GetLocalRotation(const Transform* t) {
  if (!t) return Vector3::zero();
  Vector3 e = t->localEulerAngles();
  // Turns a clockwise tilt into a small negative angle: 350 becomes -10, while 180 stays 180. Only
  // z is folded; x and y stay as the transform reports them.
  if (e.z > 180.0f) e.z -= 360.0f;
  return e;
}
float GetRotation2D(const Transform* t) { return t ? t->eulerAngles().z : 0.0f; }
// Not folded as in GetLocalRotation: a z of 350 reads 350 here and -10 there.
float GetLocalRotation2D(const Transform* t) { return t ? t->localEulerAngles().z : 0.0f; }
void SetRotation(Transform* t, Vector3 eulerDegrees) {
  if (t) t->set_eulerAngles(eulerDegrees);
}
void SetLocalRotation(Transform* t, Vector3 eulerDegrees) {
  if (t) t->set_localEulerAngles(eulerDegrees);
}
void SetRotation2D(Transform* t, float degrees) {
  if (!t) return;
  // All three angles are read first because the setter takes a full set; writing z alone would
  // reset x and y.
  Vector3 e = t->eulerAngles();
  e.z = degrees;
  t->set_eulerAngles(e);
}
void SetLocalRotation2D(Transform* t, float degrees) {
  if (!t) return;
  Vector3 e = t->localEulerAngles();
  e.z = degrees;
  t->set_localEulerAngles(e);
}

void SetLayer(Transform* t, int layer) {
  if (!t) return;
  engine::VisitHierarchy(t->gameObject(), true, [layer](engine::GameObject* go) {
    go->set_layer(layer);
    // Returning true lets the walk go on, so the objects below this one get the layer too.
    return true;
  });
}

std::vector<Transform*> GetChilds(const Transform* t) {
  std::vector<Transform*> out;
  if (!t) return out;
  const int count = t->childCount();
  out.reserve(static_cast<std::size_t>(count));
  // These are plain pointers, which cannot show that a child was destroyed later, so use the list
  // before changing the hierarchy.
  for (int i = 0; i < count; ++i) out.push_back(t->GetChild(i));
  return out;
}

Transform* ClearChild(Transform* t) {
  // Handles taken first: returning a child may wake or destroy others.
  const auto children = ChildHandles(t);
  // The handle is resolved just before use, so a child that went away while an earlier one was
  // recycled is skipped.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Transform* child = it->get()) ObjectPool::Recycle(child->gameObject());
  return t;
}

Transform* RecycleChild(Transform* t) {
  const auto children = ChildHandles(t);
  // Same order and same skipping as ClearChild, but the transform itself goes to the pool instead
  // of its game object.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Transform* child = it->get()) ObjectPool::Recycle(child);
  return t;
}

}  // namespace TransformExtend
