#pragma once
// A prop that costs no physics until a car comes near: it stands as a plain object with this trigger
// volume around it. A "Player" collider entering the volume wakes the prop (a body with collisions,
// dynamic); one leaving puts it back to sleep, until the prop is first hit: then the objects of
// `interactiveGameOjects` appear, the volume goes (by default) and the prop stays physical for good.
//
// Setup is the build-time step of the level: it finds the parts, turns a body already on the prop
// dormant (with a warning: the body should be left off) and hides the interactive objects.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

class TriggerActiveRigid : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPlayerTag = "Player";

  engine::Ref<engine::GameObject> target;  // the prop; the parent when left empty
  engine::Ref<engine::Rigidbody> body;     // the prop's body, added at the first wake-up
  float mass = 75.0f;                      // kg
  engine::Ref<engine::Collider> activeCollider;  // this trigger
  bool isImpacted = false;
  bool isImpactedDestroyThis = true;
  bool onCollisionEnterDeActiveKinematic = false;  // awake stays kinematic until the first hit
  engine::Ref<engine::Collider> interactiveCollider;  // the prop's solid collider
  std::vector<engine::Ref<engine::GameObject>> interactiveGameOjects;  // shown at the first hit

  void Setup();
  void ActiveRigid(bool active);
  // A hit on the prop or on this object (IsPropHit): the first one makes the prop impacted.
  void Impact();

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};
