/*
 * Both relays resolve the touched collider through ContactObjectOf and raise their event only when
 * it finds an object, so listeners are not called with null.
 */
#include "cars/ContactObjectFeedback.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

ContactObjectBase* ContactObjectOf(engine::Collider* collider) {
  if (!collider) return nullptr;
  // The collider's own object wins; the body is asked only when it has none, and a collider
  // without a body yields null.
  if (auto* own = collider->GetComponent<ContactObjectBase>()) return own;
  engine::Rigidbody* body = collider->attachedRigidbody();
  return body ? body->GetComponent<ContactObjectBase>() : nullptr;
}

void TriggerContactObjectFeedback::OnTriggerEnter(engine::Collider* other) {
  if (ContactObjectBase* obj = ContactObjectOf(other)) onEnter.Invoke(obj);
}

void TriggerContactObjectFeedback::OnTriggerExit(engine::Collider* other) {
  if (ContactObjectBase* obj = ContactObjectOf(other)) onExit.Invoke(obj);
}

void CollisionContactObjectFeedback::OnCollisionEnter(const engine::Collision& collision) {
  if (ContactObjectBase* obj = ContactObjectOf(collision.collider)) onCollision.Invoke(collision, obj);
}
