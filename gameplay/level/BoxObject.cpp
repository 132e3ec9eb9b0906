/*
 * Runs the whole blast inside DoContact, with exploding_ raised until the last body has been
 * handled; neighbouring boxes read that flag through exploding().
 */
#include "gameplay/level/BoxObject.hpp"

#include "cars/CarContact.hpp"
#include "cars/PhysicHelper.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"

void BoxObject::DoContact(PlayerControllerBase* driver) {
  // Written as a negation so that a NaN radius is turned away too.
  if (!(explosionRadius > 0.0f) || exploding_) return;
  exploding_ = true;
  const engine::Rigidbody* own = GetComponent<engine::Rigidbody>();
  engine::Ref<CarContact> car = driver ? driver->GetComponent<CarContact>() : nullptr;
  PhysicHelper::ExplosioWithOnDoing(
      transform()->position(), explosionRadius, explosionForce, explosionLayer,
      [&car](engine::Rigidbody* body) {
        ContactObject* other = body->GetComponent<ContactObject>();
        const auto* box = dynamic_cast<const BoxObject*>(other);
        // Example: box A's blast contacts box B, whose own blast finds A still exploding and skips
        // it, so the chain ends. Without a driver or a CarContact nothing is contacted.
        if (other && car && !(box && box->exploding())) car->CarContactObject(other);
      },
      own);
  exploding_ = false;
}
