#pragma once
// The play scene's keeper of the race and of the quest zones: one per scene (`instance`).
//
// The cars: every enabled driver component is in the race registry (cars/RaceRegistry), the
// player's car and the computer cars alike; a destroyed car's entry reads as none and is skipped
// everywhere, so its statistics never linger in a later race. Late in every frame the manager
// refreshes every registered car's statistics; while a race runs (`isRun`) it also keeps the race
// clock and the live race order, posting a car's place only when it changes.
//
// The race: `Init` spawns the opponents on the mission map's free start points, with vehicles,
// looks and stats by difficulty tier; `Run` starts every car; `SummeryQuestRace` ranks them by race
// time when the player's race quest ends. When the manager starts it binds every quest zone to its
// stage and lists, in offer order, the zones that hold a stage (`questZonesWithData`), from which
// the gameplay controller makes its timed offers.
#include <vector>

#include "data/GameMode.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class PlayerControllerBase;
class PlayerStatistics;
class QuestMap;
class QuestZone;
class VehicleBase;
class SimpleQuestZone;
class StageLevel;

class RacingManager : public engine::MonoBehaviour {
 public:
  using OrderDelegate = engine::Event<const std::vector<PlayerStatistics*>&>;

  static constexpr float kSpawnInterval = 0.25f;  // s between two opponents
  static constexpr float kTopSpeedHelp = 250.0f;  // km/h of top speed that gives an opponent full driving help
  static constexpr int kBotTrack = 1;             // the minimap's track type of an opponent

  bool isRun = false;  // the race clock and live positions run
  bool isOrderChanged = false;
  int lapCount = 1;    // laps of the current mission map
  float raceTime = 0.0f;  // s, the race clock; runs while isRun
  std::vector<engine::Ref<SimpleQuestZone>> simpleQuestZones;  // every such zone of the scene
  std::vector<engine::Ref<QuestZone>> questZones;              // every quest zone of the scene
  std::vector<engine::Ref<QuestZone>> questZonesWithData;      // the zones bound to a stage, in offer order

  // The scene's racing manager, or none.
  static RacingManager* instance();

  // ---- the registered cars ----
  // The live registered cars, in the order they were registered.
  static std::vector<PlayerControllerBase*> vehicles();
  static int vehiclesCount();
  // Their statistics in race order as of the last position update; cars registered since come last.
  static std::vector<PlayerStatistics*> vehicleStatistics();
  // The statistics of the registered car that no computer drives, or none.
  static PlayerStatistics* playerStatistics();
  // Raised with the sorted statistics whenever a position update changed any place.
  static OrderDelegate& OnOrderChanged();

  // Shows or hides the objects of every zone of both lists.
  static void ActiveQuestZones(bool active);
  // Stops and destroys every computer-driven car, from the last registered to the first.
  static void RemoveBots();
  // Mutes or unmutes every registered car.
  void MuteAllCars(bool mute);

  // ---- the race ----
  // Cars in a mission race by the graphics tier, the player's included: 2, 4, then 6.
  static int CarCountForTier(int tier);
  // Readies the race on a mission map for `carCount` cars, the player's included (the player's car
  // already stands on the first start point): SpawnBot to its end.
  engine::Routine Init(QuestMap& map, VehicleBase* playerVehicle, int carCount);
  // One opponent on each start point left, up to carCount - 1, every kSpawnInterval seconds. An
  // opponent past the difficulty list races at scale 1, one past the wheel or paint list keeps its
  // template's look; without a vehicle within one star of the player's no opponent comes.
  engine::Routine SpawnBot(QuestMap& map, VehicleBase* playerVehicle, int carCount);
  // The race clock back to 0 and every registered car's statistics reset.
  void ResetStatictis();
  // Every registered car races `laps` laps and runs; the clock starts. In a race (Pvp) every car
  // follows the route; computer cars drive themselves, and so does the player's car under the
  // developer auto-play.
  void Run(int laps, GameMode mode);

  // Sorts the registered cars by distance (greatest first) or by race time (shortest first) and
  // posts the places that changed. Ties keep the order the cars were registered in; a value that
  // is not a number sorts last. `isCheckFailed` is unused.
  void UpdatePositonsOrder(bool isCheckFailed, bool sortByDst);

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
  // Stops the race clock and ranks every registered car by race time. A car that finished keeps
  // the time it finished in; one that has not is timed at the player's distance from its average
  // speed (a car ahead of the player got there earlier); one that never moved ranks last. Without
  // the player's car the summary has no rows.
  void SummeryQuestRace();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

 private:
  // Binds the zones to their stages and builds questZonesWithData.
  void OrderQuestZones();
  // Dresses, tunes and readies one spawned opponent.
  void SetupBot(PlayerControllerBase& bot, VehicleBase& vehicle, QuestMap& map, float scale);
};
