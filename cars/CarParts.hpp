#pragma once
// The parts of a car that its driver component steers, as the driver sees them. Each part is a
// component on the car's objects, found by the driver at Init; a part that is missing stays empty
// and the operations that need it skip it. The components behind them implement these sides: the
// body's looks (CarDeco) and contacts (CarContact), the flight auto-balance (CarFlightAutoBalance),
// and the quest controller, which lives in the gameplay layer above. The computer driver (CarBot)
// and the route progress (PathStatistics) are used as they are.
#include <vector>

#include "data/GameMode.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class PlayerControllerBase;
class StageLevel;

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// The visual state of the car's body; it sits on the driver component's object.
class CarDecoBase : public engine::MonoBehaviour {
 public:
  // The wreck: effect, sound, the vibration level for the player (0 for none), wheels off and the
  // explosion force on the body.
  virtual void Explosion(float force, int vibrationLevel) = 0;
};

// The collision side of the car; it sits on the car controller's object.
class CarContactBase : public engine::MonoBehaviour {
 public:
  // The body collider whose object switches layers while the car passes through other cars.
  engine::Ref<engine::Collider> body;
};

// Rights the car in the air; enabled as the driver's autoBalance says.
class CarFlightAutoBalanceBase : public engine::MonoBehaviour {};

// The car's quests, on the driver component's object.
class QuestControllerBase : public engine::MonoBehaviour {
 public:
  // Time-outs run only while true; the player's car sets it at Run and clears it at Stop.
  bool run = false;

  // Binds the controller to its car.
  virtual void Init(PlayerControllerBase* controllerBase) = 0;
  virtual bool IsDoingQuest() const = 0;
  virtual bool ExitsQuestType(GameMode type) const = 0;
  virtual bool Register(StageLevel& level) = 0;
  virtual void SkipMission() = 0;
  // The last checkpoint of the car's quest map while a Pvp quest is active and it exists; else none.
  virtual engine::Transform* PvpResetPoint() const = 0;

  // What a swap of the player's car carries to the new car's controller: the active quests and
  // the parking collision counting.
  virtual std::vector<StageLevel*> activeQuests() const { return {}; }
  virtual void set_activeQuests(std::vector<StageLevel*> /*quests*/) {}
  virtual bool countingCollisions() const { return false; }
  virtual void set_countingCollisions(bool /*on*/) {}
};
