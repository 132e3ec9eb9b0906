/*
 * Contact and ContactExit share one sequence: test, Accept, virtual reaction, slot. Accept runs
 * before the reaction, so the reaction and the slot's listeners already see the reduced hitTime,
 * the disabled collider and the new owner.
 */
#include "gameplay/level/ContactObject.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"

void ContactObject::Start() {
  if (!_collider) _collider = GetComponent<engine::Collider>();
  if (!_collider && disableWhenContact)
    engine::Debug::LogWarning("ContactObject " + gameObject()->name() + ": no collider to switch off on contact");
}

void ContactObject::set_owner(PlayerControllerBase* driver) { owner_ = driver; }

bool ContactObject::ContactAvaiable(PlayerControllerBase* driver) const {
  if (!driver || hitTime < 1) return false;
  if (contactTarget == ContactTarget::All) return true;
  if (driver->isBot()) return contactTarget == ContactTarget::Bot;
  return contactTarget == ContactTarget::Player;
}

void ContactObject::Accept(PlayerControllerBase* driver) {
  // Callers test ContactAvaiable first, which needs at least one hit left, so the count stops at
  // 0.
  --hitTime;
  // A designer may leave the collider out; the contact still counts.
  if (disableWhenContact)
    if (engine::Collider* collider = _collider.get()) collider->set_enabled(false);
  owner_ = driver;
}

bool ContactObject::Contact(PlayerControllerBase* driver) {
  if (!ContactAvaiable(driver)) return false;
  // Example: with hitTime 1 this leaves 0, so the same car's exit is then refused.
  Accept(driver);
  DoContact(driver);
  onContact.Invoke(driver);
  return true;
}

bool ContactObject::ContactExit(PlayerControllerBase* driver) {
  if (!ContactAvaiable(driver)) return false;
  // Placed after the test, so once the hits are used up the answer is false even when exits are
  // not counted.
  if (!useContactExit) return true;
  Accept(driver);
  DoExitContact(driver);
  onExit.Invoke(driver);
  return true;
}
