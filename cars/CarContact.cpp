/*
 * Works through events alone: Init fills in the missing parts and subscribes the handlers, and
 * nothing runs per frame. Contacts reported by the two relays go to the touched object together
 * with this car's controller, while the car's own collision event takes a separate path that ends
 * in DoTakeDamage.
 */
#include "cars/CarContact.hpp"

#include <algorithm>
#include <cmath>

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "vehicle/CarController.hpp"

void CarContact::Init() {
  if (initialised_) return;
  // Init can be called directly and again by Start; without this flag the handlers would be added
  // twice and each hit would count double.
  initialised_ = true;
  // DamageOf divides by strongHit; written this way, the test also catches a NaN.
  if (!(strongHit > 0.0f)) {
    engine::Debug::LogError("CarContact: strongHit must be above 0; using " + std::to_string(kStrongHit));
    strongHit = kStrongHit;
  }
  if (!controller) controller = GetComponent<PlayerControllerBase>();
  if (!triggerFeedback) triggerFeedback = GetComponentInChildren<TriggerContactObjectFeedback>();
  if (!collisionFeedback) collisionFeedback = GetComponentInChildren<CollisionContactObjectFeedback>();
  if (TriggerContactObjectFeedback* trigger = triggerFeedback.get()) {
    trigger->onEnter.Add(this, &CarContact::CarOnTriggerEnter);
    trigger->onExit.Add(this, &CarContact::CarOnTriggerExit);
  }
  if (CollisionContactObjectFeedback* relay = collisionFeedback.get())
    relay->onCollision.Add(this, &CarContact::CarOnCollision);
  DoTeleporting = false;
  if (auto* car = GetComponent<vehicle::CarController>())
    car->onCollision.Add(this, &CarContact::CarController_OnVelkoCarCollision);
}

void CarContact::CarOnTriggerEnter(ContactObjectBase* obj) {
  if (obj) obj->Contact(controller.get());
}

void CarContact::CarOnTriggerExit(ContactObjectBase* obj) {
  if (obj) obj->ContactExit(controller.get());
}

void CarContact::CarOnCollision(const engine::Collision& collision, ContactObjectBase* obj) {
  // Contact runs before the collision is stored, so inside it obj->collision still holds the
  // earlier value.
  if (obj && obj->Contact(controller.get())) obj->collision = collision;
  // Reached for a null object or a refused contact too: any relayed collision lets the body rotate
  // again.
  if (auto* car = GetComponent<vehicle::CarController>())
    if (engine::Rigidbody* rigid = car->rigid()) rigid->set_freezeRotation(false);
}

void CarContact::CarContactObject(ContactObjectBase* obj) { CarOnCollision(engine::Collision{}, obj); }

int CarContact::DamageOf(float impulse, bool police) const {
  // By default an impulse of 25000 gives 2.5, rounded up to 3, and 500 gives 1. Against a police
  // car 500 gives 2, and so does 0.
  const int damage = static_cast<int>(std::ceil(std::max(impulse / strongHit, 0.0f)));
  return police ? std::max(damage, kPoliceMinDamage) : damage;
}

void CarContact::CarController_OnVelkoCarCollision(vehicle::CarController* car, const engine::Collision& collision) {
  PlayerControllerBase* self = controller.get();
  if (!self || self->statistics.id != 1 || !car) return;
  engine::GameObject* other = collision.gameObject;
  if (other && other->CompareTag(playerTag)) {
    if (!car->nitro.active() || car->nitro.soft()) return;
    if (auto* rival = other->GetComponentInParent<PlayerControllerBase>()) rival->DoTakeDamage(kRamDamage, 1, 3.0f, 1.0f);
    return;
  }
  // A collision without another object counts as not police, and its impulse still does damage.
  const bool police = other && other->CompareTag(policeTag);
  self->DoTakeDamage(DamageOf(collision.impulse.magnitude(), police), 1, 3.0f, 1.0f);
}

void CarContact::FindMeshBody() {
  body = GetComponentInChildren<engine::MeshCollider>();
  // An existing relay is kept, so repeated calls don't stack a second one.
  if (engine::Collider* mesh = body.get())
    if (!mesh->GetComponent<TriggerContactObjectFeedback>())
      mesh->gameObject()->AddComponent<TriggerContactObjectFeedback>();
}

int CarContact::ToLayer(engine::LayerMask layerMask) {
  // Unsigned, so that layer 31, the sign bit, can be tested like the rest. Later matches overwrite
  // earlier ones: layers 2 and 4 give 4.
  const auto bits = static_cast<unsigned>(layerMask.value);
  int layer = -1;
  for (int i = 0; i < 32; ++i)
    if (bits & (1u << i)) layer = i;
  return layer;
}
