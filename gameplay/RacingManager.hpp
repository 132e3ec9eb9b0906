#pragma once
// The play scene's keeper of the race and of the quest zones: one per scene (`instance`). When it
// starts it binds every quest zone to its stage and lists, in offer order, the zones that hold a
// stage (`questZonesWithData`), from which the gameplay controller makes its timed offers.
#include <vector>

#include "data/GameMode.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class LevelMap;
class PlayerControllerBase;
class QuestZone;
class VehicleBase;
class SimpleQuestZone;
class StageLevel;

class RacingManager : public engine::MonoBehaviour {
 public:
  bool isRun = false;  // the race clock and live positions run
  bool isOrderChanged = false;
  int lapCount = 1;    // laps of the current mission map
  float raceTime = 0.0f;  // s, the race clock; runs while isRun
  std::vector<engine::Ref<SimpleQuestZone>> simpleQuestZones;  // every such zone of the scene
  std::vector<engine::Ref<QuestZone>> questZones;              // every quest zone of the scene
  std::vector<engine::Ref<QuestZone>> questZonesWithData;      // the zones bound to a stage, in offer order

  // The scene's racing manager, or none.
  static RacingManager* instance();
  // Shows or hides the objects of every zone of both lists.
  static void ActiveQuestZones(bool active);
  // Stops and destroys every computer-driven car, from the last registered to the first.
  static void RemoveBots();
  // Mutes or unmutes every registered car.
  void MuteAllCars(bool mute);

  // Cars in a mission race by the graphics tier, the player's included: 2, 4, then 6.
  static int CarCountForTier(int tier);
  // Readies the race on a mission map for `carCount` cars, the player's included. Opponents come
  // with the racing modes; until then none is spawned.
  engine::Routine Init(LevelMap& map, VehicleBase* playerVehicle, int carCount);
  // The race clock back to 0 and every registered car's statistics reset.
  void ResetStatictis();
  // Every registered car races `laps` laps and runs; the clock starts.
  void Run(int laps, GameMode mode);

  // One row of the street-race summary.
  struct RaceResult {
    engine::Ref<PlayerControllerBase> player;  // the car whose statistics the row shows
    float order = 0.0f;                        // race position, 0 first
    float time = 0.0f;                         // s
    float deltaTime = 0.0f;                    // s behind the winner
  };
  // The rows of the last street-race summary, first place first.
  static std::vector<RaceResult>& vehicleStatisticsResult();
  // Builds the street-race summary for a Pvp quest; nothing for other modes. `forceOrder` is unused.
  static void SummeryQuest(const StageLevel& quest, int forceOrder);
  // Stops the race clock and ranks every registered car by race time. A car that has not finished
  // is projected to the player's distance at its average speed; one that never moved ranks last.
  // Without the player's car the summary has no rows.
  void SummeryQuestRace();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // Binds the zones to their stages and builds questZonesWithData.
  void OrderQuestZones();
};
