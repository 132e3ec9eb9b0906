#pragma once
// A checkpoint of a teleport zone: collecting it makes it the zone's target and the car's reset
// point, so a car falling into the zone comes back at the last point it passed.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class PlayerControllerBase;
class TeleportZone;

class TeleportPoint : public engine::MonoBehaviour {
 public:
  engine::Ref<TeleportZone> zone;

  void CollectPoint(PlayerControllerBase* car);
};
