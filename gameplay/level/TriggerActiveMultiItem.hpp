#pragma once
// One piece of a TriggerActiveMultiRigid group: its body, and the first hit on it (IsPropHit), which turns
// its gravity on and is reported to the group.
#include <functional>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Rigidbody.hpp"

class TriggerActiveMultiItem : public engine::MonoBehaviour {
 public:
  bool isImpacted = false;
  engine::Ref<engine::Rigidbody> rig;
  std::function<void(const engine::Collision&)> OnCollisionEnterAction;

  float mass() const { return rig ? rig->mass() : 0.0f; }
  void set_mass(float kg) {
    if (rig) rig->set_mass(kg);
  }
  bool detectCollisions() const { return rig && rig->detectCollisions(); }
  void set_detectCollisions(bool on) {
    if (rig) rig->set_detectCollisions(on);
  }
  bool isKinematic() const { return rig && rig->isKinematic(); }
  void set_isKinematic(bool on) {
    if (rig) rig->set_isKinematic(on);
  }
  bool useGravity() const { return rig && rig->useGravity(); }
  void set_useGravity(bool on) {
    if (rig) rig->set_useGravity(on);
  }

  void OnCollisionEnter(const engine::Collision& collision) override;
};
