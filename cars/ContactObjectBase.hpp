#pragma once
// A level object that reacts to cars touching it (pickups, ramps, gates). The objects themselves live
// in the gameplay layer; the car's relays reach them through this side.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/physics/Collision.hpp"

class PlayerControllerBase;

class ContactObjectBase : public engine::MonoBehaviour {
 public:
  // The car touched the object; false when the object refuses it (its filters, no hits left).
  virtual bool Contact(PlayerControllerBase* car) = 0;
  // The car stopped touching it; false when the object refuses the exit.
  virtual bool ContactExit(PlayerControllerBase* car) = 0;

  // The last collision of a car the object accepted.
  engine::Collision collision{};
};
