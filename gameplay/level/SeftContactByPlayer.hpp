#pragma once
// A prop that counts as touched by the player's car when it is hit hard: a collision whose impulse
// is above `forceToExplosion` makes the player's car contact `contact`, as if the car had hit it,
// whatever body caused the impulse (so a prop the car knocks into another still counts).
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class ContactObject;
namespace engine {
class Rigidbody;
struct Collision;
}  // namespace engine

class SeftContactByPlayer : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<ContactObject> contact;
  float forceToExplosion = 10.0f;  // N·s

  void OnCollisionEnter(const engine::Collision& collision) override;
};
