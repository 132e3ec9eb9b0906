#pragma once
// A moving platform that carries the car: while a `tagCollider` collider stays wholly inside
// `boxCollider`, its car is put under the platform and `moveTransform` heads for `endPosition`; a
// tagged collider leaving sends the car back under its own parent and the platform back to
// `startPosition`. Each move takes (distance to the goal) × `moveTimeScale` seconds of physics steps.
//
// The car is the object that carries the driver component above the touching collider; a collider
// of no car is ignored. Its parent is remembered while it rides, so leaving (or the platform's end)
// puts it back where it came from.
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenRef.hpp"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

class PlatformMoveTrigger : public engine::MonoBehaviour {
 public:
  std::string tagCollider = "Player";
  engine::Ref<engine::Transform> moveTransform;  // own transform when left empty
  float moveTimeScale = 1.0f;                    // s per metre
  engine::Ref<engine::Transform> startPosition, endPosition;
  engine::Ref<engine::BoxCollider> boxCollider;  // own box collider when left empty
  engine::Ref<engine::Transform> player;         // the car being carried

  void Awake() override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDestroy() override;

 private:
  void MoveTo(const engine::Transform* goal);
  // The carried car back under its own parent.
  void Release();

  engine::TweenRef move_;
  engine::Ref<engine::Transform> playerParent_;
};
