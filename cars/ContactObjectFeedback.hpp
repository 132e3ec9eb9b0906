#pragma once
// Relays on a car's colliders: they report the contact objects those colliders touch, as triggers
// (enter and exit) or as solid collisions. A touched collider names its contact object on its own
// object or on its body's.
#include "cars/ContactObjectBase.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"

namespace engine {
class Collider;
}

// The contact object of a collider, if it has one.
ContactObjectBase* ContactObjectOf(engine::Collider* collider);

class TriggerContactObjectFeedback : public engine::MonoBehaviour {
 public:
  engine::Event<ContactObjectBase*> onEnter;
  engine::Event<ContactObjectBase*> onExit;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

class CollisionContactObjectFeedback : public engine::MonoBehaviour {
 public:
  engine::Event<const engine::Collision&, ContactObjectBase*> onCollision;

  void OnCollisionEnter(const engine::Collision& collision) override;
};
