#pragma once
// A moving platform driven through its body: while a `tagCollider` collider stays in the volume the
// body heads for `endPosition` if that collider's box lies wholly inside `boundCollider`'s, and back
// to `startPosition` otherwise; each physics step restarts the move, taking (distance from
// `moveTransform` to the goal) × `moveTimeScale` seconds.
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenRef.hpp"

namespace engine {
class BoxCollider;
class Rigidbody;
class Transform;
}  // namespace engine

class PlatformMoveRig : public engine::MonoBehaviour {
 public:
  std::string tagCollider = "Player";
  engine::Ref<engine::Rigidbody> moveRig;         // own body when left empty
  engine::Ref<engine::Transform> moveTransform;   // own transform when left empty
  float moveTimeScale = 1.0f;                     // s per metre
  engine::Ref<engine::Transform> startPosition, endPosition;
  engine::Ref<engine::BoxCollider> boundCollider;  // own box collider when left empty

  void Awake() override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnDestroy() override { move_.Kill(); }

 private:
  engine::TweenRef move_;
};
