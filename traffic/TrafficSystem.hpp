#pragma once
// The city traffic of a play scene. It owns two pools of ready-made cars (ordinary traffic cars and
// traffic-police cars, all children of "CarContainer" for the whole scene, only switched on and off),
// builds the roads' lane graph and its spawn points once (TrafficSystemLanes.cpp), places cars on
// spawn points where the player cannot see them every 5 s (the first fill anywhere within `_around`),
// takes back the cars that return themselves (stuck, or left far behind), empties the city before a
// mission and hands traffic-police cars to their chase form when a chase starts
// (TrafficSystemPolice.cpp).
//
// The gameplay controller sets the followed `player`, calls LoadCars() one frame later and
// StartUpdate() one frame after that; mission preparation runs ResetTraffic() to its end.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Vector.hpp"
#include "traffic/TrafficLaneTable.hpp"

namespace engine {
class Prefab;
}

class PlayerControllerBase;

namespace Urbix {

class TrafficCar;
class TrafficPoliceSwitch;
class UrbixWaypointsContainer;

class TrafficSystem : public engine::MonoBehaviour {
 public:
  using WpData = Urbix::WpData;
  using WpDataSpawn = Urbix::WpDataSpawn;
  // The chase form a hand-over switched to (the police layer's CarPolice, or none).
  using PoliceAction = std::function<void(engine::Component* carPolice)>;

  static constexpr const char* kCheckCarPositions = "CheckCarPositions";
  static constexpr const char* kCarContainerName = "CarContainer";
  static constexpr float kSpawnPassSeconds = 5.0f;
  static constexpr float kMinSpawnSegment = 20.0f;  // m: shorter lane segments get no spawn point
  static constexpr float kHandOverSeconds = 3.0f;   // between two police cars joining a chase

  engine::Ref<engine::Transform> player;
  int trafficLightHand = 0;  // 0 right-hand traffic, other values left-hand
  std::vector<const engine::Prefab*> IaCars;
  const engine::Prefab* PoliceCarPrefab = nullptr;
  int policarCount = 3;
  int nVehicles = 0;
  int _maxVehiclesWithPlayer = 24;
  int _around = 400;  // m: spawn radius around the player, and each car's self-destruct distance
  float spawnDistanceFromPlayer = 200.0f;
  bool firstTime = true;
  std::shared_ptr<WpData> wpData = std::make_shared<WpData>();
  std::vector<WpDataSpawn> wpDataSpawn;
  engine::Ref<engine::GameObject> CarContainer;
  engine::Ref<engine::Transform> downTowmPosition;  // "DTPosition", not used further
  std::vector<engine::Ref<TrafficCar>> carPool;
  std::vector<engine::Ref<TrafficCar>> poliCarPool;
  std::vector<engine::Ref<TrafficCar>> cars;
  int currentPoliceCar = 0;
  int activePolice = 0;
  int totalPoliceActive = 0;
  engine::Ref<PlayerControllerBase> targetPlayer;

  // The car limit, read afresh: the configuration's totalCarTraffic × (quality tier + 1) when it
  // is loaded and gives 1 or more, else _maxVehiclesWithPlayer. Police cars count.
  int maxVehiclesWithPlayer() const;
  void SetMaxVehiclesWithPlayer(int value) { _maxVehiclesWithPlayer = value; }
  int around() const { return _around; }
  const std::vector<engine::Ref<UrbixWaypointsContainer>>& roads() const { return roads_; }

  void LoadCars() { LoadCars(trafficLightHand); }
  void LoadCars(int right_Hand);
  // The spawn pass now and every 5 s from now on.
  void StartUpdate();
  // Every car back to its pool, chases ended, the spawn pass restarted one frame later.
  engine::Routine ResetTraffic();
  void CheckCarPositions();
  TrafficCar* GetCar(bool isPoliceCar);
  void GCCar(TrafficCar* car);
  // Releases the car's entry bookings on its current and previous road, both lanes.
  void UnSetNodeZero(TrafficCar* car);
  // The car's lane target goes to the nearest spawn point; the car is not moved.
  void SetToCloesestWaypoint(TrafficCar* car);
  // True when the line between the points, 4 m up and else 1 m up, hits nothing (all layers).
  bool InTheFieldOfVision(engine::Vector3 source, engine::Vector3 target) const;
  void SetPlayer(engine::Transform* followed);
  void RemoveCarPool(int v);
  void Pause(engine::Vector3 /*position*/) {}

  // ---- lane graph (TrafficSystemLanes.cpp) ----
  void DeffineDirection(int hand_Right);
  void UpdateAllWayPoints();
  void GetWpData();

  // ---- police hand-over (TrafficSystemPolice.cpp) ----
  void ActivePolicarTracing(PlayerControllerBase* target, int count, PoliceAction OnActive);
  // Every chase form of the list back to its traffic form; the chase is over.
  void DeActivePolices(std::vector<engine::Ref<engine::Component>>& activePoliceCars);
  // The switcher of a traffic-police car's traffic form, or none for an ordinary car.
  static TrafficPoliceSwitch* SwitchOf(const TrafficCar& car);

 private:
  void BuildSpawnPoints();
  void InitCarPool();
  void CreateCarpool(int v);
  // Places a car on the spawn point; false when the point stays empty.
  bool TrySpawn(const WpDataSpawn& point);
  void Place(TrafficCar& car, const WpDataSpawn& point);
  void DestroyCar(engine::Ref<TrafficCar>& car);
  engine::Routine IEActivePolicarTracing(engine::Ref<PlayerControllerBase> target, int count, PoliceAction OnActive);

  std::vector<engine::Ref<UrbixWaypointsContainer>> roads_;
  engine::Coroutine handOver_;
};

}  // namespace Urbix
