/*
 * Lets a platform carry a car by making it a child while it rides. OnTriggerStay attaches the car
 * and heads for the end; OnTriggerExit detaches it through Release and heads for the start. Both
 * moves go through MoveTo, which keeps one tween at a time in move_.
 */
#include "gameplay/level/PlatformMoveTrigger.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "gameplay/level/LevelCar.hpp"

namespace {
engine::Transform* CarRootOf(engine::Collider& collider) {
  auto* driver = collider.GetComponentInParent<PlayerControllerBase>();
  return driver ? driver->transform() : nullptr;
}
}  // namespace

void PlatformMoveTrigger::Awake() {
  if (!moveTransform) moveTransform = transform();
  if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
}

void PlatformMoveTrigger::MoveTo(const engine::Transform* goal) {
  // The running move ends even without a goal, so the platform then stops where it stands.
  move_.Kill();
  engine::Transform* moving = moveTransform.get();
  if (!moving || !goal) return;
  const engine::Vector3 to = goal->position();
  move_ = engine::DOMove(moving, to, engine::Vector3::Distance(moving->position(), to) * moveTimeScale)
              .SetUpdate(engine::UpdateType::Fixed);
}

void PlatformMoveTrigger::OnTriggerStay(engine::Collider* other) {
  if (!other || !other->CompareTag(tagCollider)) return;
  const engine::BoxCollider* box = boxCollider.get();
  if (!box || !BoundsInside(*other, *box)) return;
  engine::Transform* car = CarRootOf(*other);
  if (!car) return;
  if (car->parent() != transform()) {
    // The parent is remembered only for a newly carried car; if the same car was moved elsewhere
    // during the ride, its first parent is kept.
    if (car != player.get()) playerParent_ = car->parent();
    car->SetParent(transform(), true);
  }
  player = car;
  MoveTo(endPosition.get());
}

void PlatformMoveTrigger::Release() {
  engine::Transform* car = player.get();
  // A car that something else has since put under another parent stays there.
  if (car && car->parent() == transform()) car->SetParent(playerParent_.get(), true);
  player = nullptr;
  playerParent_ = nullptr;
}

void PlatformMoveTrigger::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag(tagCollider)) return;
  engine::Transform* car = CarRootOf(*other);
  if (!car) return;
  if (car == player.get()) Release();
  MoveTo(startPosition.get());
}

void PlatformMoveTrigger::OnDestroy() {
  Release();
  move_.Kill();
}
