#pragma once
// The base of the level objects a car touches: pickups, ramps, finish pads, teleports. The object
// sits on a collider; the car's own relays (CarContact) offer it the car's driver component through
// Contact and ContactExit. The base filters the car, counts the accepted contacts, runs the kind's
// reaction (DoContact, DoExitContact) and then raises the designer's slots with the driver, so that
// one contact object can drive further objects.
//
// Acceptance: no hits left refuses; `contactTarget` All takes any car, Bot only computer cars and
// Player only the others.
#include "cars/ContactObjectBase.hpp"
#include "engine/core/EventSlot.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Collider;
}

class ContactObject : public ContactObjectBase {
 public:
  enum class ContactObjectID : int { None = 0, CheckPoint = 1 };
  enum class ContactTarget : int { All = 0, Player = 1, Bot = 2 };

  ContactObjectID id = ContactObjectID::None;  // designer label
  engine::Ref<engine::Collider> _collider;     // the collider on the same object when left empty
  bool disableWhenContact = false;             // switch `_collider` off on every accepted contact and exit
  int hitTime = 99999;                         // accepted contacts (and counted exits) left
  ContactTarget contactTarget = ContactTarget::All;
  engine::EventSlot<PlayerControllerBase*> onContact;  // after the reaction of an accepted contact
  engine::EventSlot<PlayerControllerBase*> onExit;     // after the reaction of an accepted exit
  bool useContactExit = false;                         // exits are counted and reacted to

  // The car of the last accepted contact or exit.
  PlayerControllerBase* owner() const { return owner_.get(); }
  void set_owner(PlayerControllerBase* driver);

  // True when the contact was accepted: one hit is taken, the reaction runs, then `onContact`.
  bool Contact(PlayerControllerBase* driver) override;
  // Refused by the acceptance test: false. Exits not used: true with no effect. Otherwise as Contact
  // with DoExitContact and `onExit`.
  bool ContactExit(PlayerControllerBase* driver) override;
  // The acceptance test alone; a missing driver is refused.
  bool ContactAvaiable(PlayerControllerBase* driver) const;

  // The kinds' reactions; nothing in the base.
  virtual void DoContact(PlayerControllerBase* /*driver*/) {}
  virtual void DoExitContact(PlayerControllerBase* /*driver*/) {}

  void Start() override;

 private:
  // One hit taken, the collider off when so set, the owner kept.
  void Accept(PlayerControllerBase* driver);

  engine::Ref<PlayerControllerBase> owner_;
};
