#pragma once
// Hands a body's collisions to designer slots: when one begins, every physics step while it lasts,
// and when it ends.
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/physics/Collision.hpp"

class CollisionFeedback : public engine::MonoBehaviour {
 public:
  engine::EventSlot<const engine::Collision&> onCollisionEnter;
  engine::EventSlot<const engine::Collision&> onCollisionStay;
  engine::EventSlot<const engine::Collision&> onCollisionExit;

  void OnCollisionEnter(const engine::Collision& collision) override { onCollisionEnter.Invoke(collision); }
  void OnCollisionStay(const engine::Collision& collision) override { onCollisionStay.Invoke(collision); }
  void OnCollisionExit(const engine::Collision& collision) override { onCollisionExit.Invoke(collision); }
};
