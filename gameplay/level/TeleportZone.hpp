#pragma once
// A volume that sends the car back, out of bounds or below a drop: to the last teleport point the
// car collected when `useTeleportPoints`, otherwise by the car's own teleport rule (its reset point or
// the level's nearest, after 1.5 s, without explosion). Only while a run is being played (app-wide
// Play, Complete, GameOver or Restart) and not while a mission offer is being accepted.
#include "engine/core/Ref.hpp"
#include "gameplay/level/ContactObject.hpp"

namespace engine {
class Transform;
}

class TeleportZone : public ContactObject {
 public:
  static constexpr float kTeleportDelay = 1.5f;  // s

  bool useTeleportPoints = false;
  engine::Ref<engine::Transform> currentPoint;  // the last point collected

  void DoContact(PlayerControllerBase* car) override;
  // The teleport straight away: no car filter, no hit taken, no slot raised.
  void ManualContact(PlayerControllerBase* car) { DoContact(car); }
};
