#pragma once
// Position, rotation and scale relative to the parent. World values are derived on each read by
// walking the parents, so nothing goes stale when a parent moves.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;

  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 p) {
    localPosition_ = p;
    Written();
  }
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Written();
  }
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 s) {
    localScale_ = s;
    Written();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(Vector3 e) { set_localRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void set_position(Vector3 p);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void set_forward(Vector3 f) { set_rotation(Quaternion::LookRotation(f)); }

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const;
  Vector3 InverseTransformVector(Vector3 v) const;

  enum class Space { World, Self };
  void Translate(Vector3 d, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDeg, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float deg, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float deg);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) { LookAt(target->position(), worldUp); }

  Transform* parent() const;
  void set_parent(Transform* p) { SetParent(p, true); }
  // Moves this object under `parent` (or to its scene's root); keeps the world pose when asked.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  // A direct child by name, or a descendant by a path of names ("A/B").
  Transform* Find(const std::string& nameOrPath) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

 private:
  // Lists the object with the runtime as written (see Runtime::NoteWritten).
  void Written();

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
