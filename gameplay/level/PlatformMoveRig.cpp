/*
 * Steers a platform body between two goals from the trigger's stay callback. Awake fills the
 * references left empty with the object's own components. Each stay then picks a goal and replaces
 * the tween held in move_; with no bound collider the goal is the start.
 */
#include "gameplay/level/PlatformMoveRig.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/tween/Tweens.hpp"
#include "gameplay/level/LevelCar.hpp"

void PlatformMoveRig::Awake() {
  if (!moveRig) moveRig = GetComponent<engine::Rigidbody>();
  if (!moveTransform) moveTransform = transform();
  if (!boundCollider) boundCollider = GetComponent<engine::BoxCollider>();
}

void PlatformMoveRig::OnTriggerStay(engine::Collider* other) {
  if (!other || !other->CompareTag(tagCollider)) return;
  engine::Rigidbody* rig = moveRig.get();
  const engine::BoxCollider* bound = boundCollider.get();
  engine::Transform* goal = bound && BoundsInside(*other, *bound) ? endPosition.get() : startPosition.get();
  if (!rig || !goal) return;
  const engine::Vector3 to = goal->position();
  const engine::Vector3 from = moveTransform ? moveTransform->position() : rig->position();
  // Two live tweens would both move the body. The time follows the remaining distance: 6 m at 0.5
  // s per metre takes 3 s.
  move_.Kill();
  move_ = engine::Tweens::To([rig] { return rig->position(); }, [rig](engine::Vector3 p) { rig->MovePosition(p); },
                             to, engine::Vector3::Distance(from, to) * moveTimeScale)
              .SetTarget(rig)
              .SetUpdate(engine::UpdateType::Fixed);
}
