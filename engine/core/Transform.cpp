/*
 * Derives world poses by recursing through the parents, and edits the hierarchy those walks
 * follow. World setters convert into the parent's space, store local fields and report the change
 * through Written. The tree itself lives in the game objects: the parent's children_ or the
 * scene's roots_ own each object, while parent_ and scene_ point back. SetParent has to keep all
 * of these in step.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

namespace {
// A zero axis gives 0 instead of infinity: (2, 0, 4) becomes (0.5, 0, 0.25). Inverse transforms
// therefore return 0 along a flattened axis.
Vector3 Reciprocal(Vector3 s) {
  return {s.x != 0 ? 1.0f / s.x : 0.0f, s.y != 0 ? 1.0f / s.y : 0.0f, s.z != 0 ? 1.0f / s.z : 0.0f};
}
}  // namespace

// Does nothing without a game object or a current runtime, so a transform can be changed before
// either exists.
void Transform::Written() {
  if (GameObject* go = gameObject(); go && Runtime::HasCurrent()) Runtime::Current().NoteWritten(go);
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

// The parent's TransformPoint asks for its own position, which climbs on to the root. With an
// unrotated root parent at x = 10 and scale 2, a local x of 1 gives 12.
Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::set_position(Vector3 pos) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(pos) : pos;
  Written();
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

// World rotation is parent * local, so the local one is inverse(parent) * q. The order matters
// because quaternion products don't commute.
void Transform::set_rotation(Quaternion q) {
  const Transform* p = parent();
  localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * q : q).normalized();
  Written();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  set_position(p);
  set_rotation(q);
}

// Multiplies the scales axis by axis and ignores rotations in between, so it can't express the
// skew of a rotated child under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 pt) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), pt);
}

// Undoes TransformPoint in reverse order: position, then rotation, then scale. At x = 10 with
// scale 2 and no rotation, 12 becomes 2 and then 1.
Vector3 Transform::InverseTransformPoint(Vector3 pt) const {
  return Vector3::Scale(Reciprocal(lossyScale()), Quaternion::Inverse(rotation()) * (pt - position()));
}

Vector3 Transform::TransformVector(Vector3 v) const { return rotation() * Vector3::Scale(lossyScale(), v); }

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  return Vector3::Scale(Reciprocal(lossyScale()), Quaternion::Inverse(rotation()) * v);
}

// A Self offset is turned but not scaled, so its length is in world units in both modes.
void Transform::Translate(Vector3 d, Space relativeTo) {
  set_position(position() + (relativeTo == Space::Self ? TransformDirection(d) : d));
}

// Multiplying on the right turns about the object's own axes; multiplying on the left turns about
// the world's.
void Transform::Rotate(Vector3 eulerDeg, Space relativeTo) {
  const Quaternion q = Quaternion::Euler(eulerDeg);
  if (relativeTo == Space::Self)
    set_localRotation(localRotation_ * q);
  else
    set_rotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float deg, Space relativeTo) {
  const Quaternion q = Quaternion::AngleAxis(deg, axis);
  if (relativeTo == Space::Self)
    set_localRotation(localRotation_ * q);
  else
    set_rotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float deg) {
  const Quaternion q = Quaternion::AngleAxis(deg, axis);
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 d = worldTarget - position();
  // A target at the object's own position gives no direction, so the rotation is left as it was.
  if (d.sqrMagnitude() > 0.0f) set_rotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& kids = gameObject()->children();
  if (index < 0 || index >= static_cast<int>(kids.size())) throw std::out_of_range("Transform child out of bounds");
  return kids[static_cast<size_t>(index)]->transform();
}

// Walks one name per pass: "A/B" looks for "A" among the children, then "B" among that child's.
// The first live match is taken without backtracking, so with two children named "A" only the
// first is searched for "B".
Transform* Transform::Find(const std::string& nameOrPath) const {
  const Transform* current = this;
  size_t start = 0;
  while (current) {
    const size_t slash = nameOrPath.find('/', start);
    const std::string part = nameOrPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Transform* next = nullptr;
    for (const auto& child : current->gameObject()->children())
      if (!child->isDestroyed() && child->name() == part) {
        next = child->transform();
        break;
      }
    if (!next || slash == std::string::npos) return next;
    current = next;
    start = slash + 1;
  }
  return nullptr;
}

// A transform counts as its own child here; SetParent relies on that to refuse an object as its
// own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = gameObject()->parent_ ? gameObject()->parent_->children_ : gameObject()->scene_->roots_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == gameObject()) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = gameObject()->parent_ ? gameObject()->parent_->children_ : gameObject()->scene_->roots_;
  const int from = GetSiblingIndex();
  // The upper limit is size - 1 because the object leaves the list before it is put back. Moving
  // the first of three to index 2 leaves two entries, and inserting at 2 appends it.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  auto moved = std::move(siblings[static_cast<size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(moved));
}

// The huge index is cut to the last place by SetSiblingIndex.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject();
  GameObject* target = newParent ? newParent->gameObject() : nullptr;
  // With the parent unchanged, nothing moves, not even the place among the siblings.
  if (target == self->parent_) return;
  if (newParent && newParent->IsChildOf(this)) throw std::invalid_argument("SetParent would make a cycle");

  // The world pose must be read before relinking, since these getters climb through parent_.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  auto& from = self->parent_ ? self->parent_->children_ : self->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == self; });
  // Ownership is taken out of the slot first; erasing a slot that still owned the object would
  // destroy it.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);

  if (target) {
    target->children_.push_back(std::move(owned));
    self->parent_ = target;
    Scene* scene = target->scene_;
    // Each object stores its own scene_, so the descendants have to be updated along with the
    // moved object.
    VisitHierarchy(self, true, [scene](GameObject* go) {
      go->scene_ = scene;
      return true;
    });
  } else {
    self->scene_->roots_.push_back(std::move(owned));
    self->parent_ = nullptr;
  }

  // Otherwise the local values stay as they are and the object takes up a new world pose under its
  // new parent.
  if (worldPositionStays) {
    set_position(worldPos);
    set_rotation(worldRot);
    const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
    // A world scale of 2 under a parent scale of 4 gives a local 0.5.
    localScale_ = Vector3::Scale(worldScale, Reciprocal(parentScale));
  }
  Written();
  // Runs once the links are final; an object at the scene root is treated as having an active
  // parent.
  self->RefreshActive(target ? target->activeInHierarchy() : true);
}

// Each pass removes the last child from the list, which ends the loop. Children A, B, C therefore
// join the scene's roots as C, B, A.
void Transform::DetachChildren() {
  while (childCount() > 0) GetChild(childCount() - 1)->SetParent(nullptr, true);
}

}  // namespace engine
