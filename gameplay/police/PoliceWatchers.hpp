#pragma once
// The eyes and the skin of a police car's traffic form. PoliceChaseActive watches the car's
// contacts: rammed by a car that a person drives, the car calls its team (a chase without the need
// of sight) at the end of the frame, unless the ram wrecked it. CarSight, on a trigger volume ahead
// of the car whose layer meets only the player's car, tells the police station what it sees.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace Urbix {
class TrafficCar;
}
namespace engine {
class Collider;
}
class PlayerControllerBase;

class PoliceChaseActive : public engine::MonoBehaviour {
 public:
  engine::Ref<Urbix::TrafficCar> policeTraffic;
  bool isChecking = false;

  engine::Routine CheckCallTeam(engine::Ref<PlayerControllerBase> player);

  void Awake() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

class CarSight : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Collider> currentPlayer;

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
