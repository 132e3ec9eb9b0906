#pragma once
// On a prop body: a collision pushes along the collision's relative velocity at its first contact
// point, the prop itself (TakeForce), the other body (BackForce), or both with half the force each
// (Bold). Bound to a collision slot such as CollisionFeedback's begin slot.
#include "engine/core/Ref.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/physics/Collision.hpp"

namespace engine {
class Rigidbody;
}

class ContactAddForce : public engine::MonoBehaviour {
 public:
  enum class Mode : int { TakeForce = 0, BackForce = 1, Bold = 2 };

  Mode mode = Mode::TakeForce;
  float force = 0.0f;
  engine::Ref<engine::Rigidbody> rig;  // the body on this object when left empty

  void Start() override;
  void AddForceOnCollision(const engine::Collision& collision);
};
