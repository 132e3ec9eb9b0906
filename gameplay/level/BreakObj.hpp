#pragma once
// One piece of a destructible (BreakManager): a body that waits kinematic and hidden at its recorded
// place until the break throws it off.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"

namespace engine {
class Rigidbody;
}

class BreakObj : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Rigidbody> rigid;  // the body on the same object when left empty
  bool isBreaking = false;
  engine::Vector3 defaultLocalPosition;
  engine::Quaternion defaultLocalRotation;

  // Records the piece's present local pose as the one Reset returns it to.
  void RecordDefaults();
  // Back to rest: not breaking, kinematic without gravity, mass properties from its colliders, at
  // the recorded pose, and shown when `active`. A piece without a body is left as it is.
  void Reset(bool active);
  // Throws the piece off once: physical with `gravity` and `mass`, pushed from `centre` (its own
  // position when `centre` is the zero point), then one frame's wait. Nothing without a body or while
  // it is breaking already.
  engine::Routine AddExplosionForce(engine::Vector3 centre, float force, float radius, float mass, bool gravity);

  void Awake() override;
};
