/*
 * Passes a hard hit on the prop to the contact controller of the player's car, provided that
 * controller is a CarContact.
 */
#include "gameplay/level/SeftContactByPlayer.hpp"

#include "cars/CarContact.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "engine/physics/Collision.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/level/ContactObject.hpp"

void SeftContactByPlayer::OnCollisionEnter(const engine::Collision& collision) {
  // The negated test also drops an impulse that is not a number.
  if (!(collision.impulse.magnitude() > forceToExplosion)) return;
  PlayerControllerBase* player = GameplayController::PlayerController();
  ContactObject* target = contact.get();
  if (!player || !target) return;
  if (auto* car = dynamic_cast<CarContact*>(player->contactController.get())) car->CarContactObject(target);
}
