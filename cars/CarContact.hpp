#pragma once
// The collision side of a car, on the car controller's object: it relays what the car's colliders
// touch to the level's contact objects, and turns the car's collisions into damage for the player's
// car (one point per `strongHit` impulse, rounded up; at least 2 against a police car). Ramming
// another racer does nothing to the player's car; with full (not soft) nitro it wrecks the other.
#include <string>

#include "cars/CarParts.hpp"
#include "cars/ContactObjectFeedback.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/LayerMask.hpp"

class PlayerControllerBase;

namespace vehicle {
class CarController;
}

class CarContact : public CarContactBase {
 public:
  static constexpr float kStrongHit = 10000.0f;
  static constexpr int kPoliceMinDamage = 2;
  static constexpr int kRamDamage = 100000;

  engine::Ref<TriggerContactObjectFeedback> triggerFeedback;
  engine::Ref<CollisionContactObjectFeedback> collisionFeedback;
  engine::Ref<PlayerControllerBase> controller;
  engine::LayerMask carLayer;
  engine::LayerMask carUncontactLayer;
  bool DoTeleporting = false;
  std::string playerTag = "Player";
  std::string policeTag = "PoliceCar";
  float strongHit = kStrongHit;  // impulse (N·s) per point of damage; must be above 0

  engine::Collider* bodyCollider() const { return body.get(); }

  // Finds the missing parts and binds the relays and the car's collision event, once.
  void Init();
  void Start() override { Init(); }

  void CarOnTriggerEnter(ContactObjectBase* obj);
  void CarOnTriggerExit(ContactObjectBase* obj);
  void CarOnCollision(const engine::Collision& collision, ContactObjectBase* obj);
  // A contact made on the car's behalf without a collision (a prop hit hard, a box): an accepted one
  // leaves the object no collision.
  void CarContactObject(ContactObjectBase* obj);
  void CarController_OnVelkoCarCollision(vehicle::CarController* car, const engine::Collision& collision);

  // Set-up tools: `body` becomes the first mesh collider among the car's children, and its object
  // gets a trigger relay; the index of the highest layer of a mask, -1 for an empty one.
  void FindMeshBody();
  static int ToLayer(engine::LayerMask layerMask);

  // The damage of an impulse of `impulse` N·s, against a police car or not.
  int DamageOf(float impulse, bool police) const;

 private:
  bool initialised_ = false;
};
