/*
 * Keeps a city stocked with cars by moving them between pools and the list of active ones. A
 * repeating pass first sizes the pools to the limit, then walks the spawn points, takes a car from
 * a pool for each point that passes the tests and sets it on its lane. Cars come back through one
 * return path, which also releases their lane bookings and the police count. A car is therefore in
 * a pool or in the active list, and both the limit and the police quota rest on that bookkeeping.
 */
#include "traffic/TrafficSystem.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/resources/Prefab.hpp"
#include "framework/Wiring.hpp"
#include "services/QualityManager.hpp"
#include "traffic/PoliceStationLink.hpp"
#include "traffic/TrafficCar.hpp"
#include "traffic/TrafficPoliceSwitch.hpp"
#include "traffic/UrbixWaypointsContainer.hpp"

namespace Urbix {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; });
}

template <class T>
void Remove(std::vector<Ref<T>>& list, const T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return r.get() == item; });
}

template <class T>
void DropDestroyed(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

// A one-way double-line road in left-hand traffic places its spawn points in the lane that the
// other side's nodes describe, so the car takes that side.
int SpawnSide(const WpDataSpawn& point, int hand) {
  const UrbixWaypointsContainer* road = point.wayScript.get();
  if (road && road->oneway && road->doubleLine && hand != 0) return 1 - point.side;
  return point.side;
}

engine::RandomStream& Draws() { return engine::Random::Stream("traffic"); }

}  // namespace

int TrafficSystem::maxVehiclesWithPlayer() const {
  GameConfig* config = DataManager::IsLoaded() ? DataManager::GameConfig() : nullptr;
  // With totalCarTraffic 8 and quality tier 2 the limit is 8 * 3 = 24.
  if (config && config->totalCarTraffic() >= 1) return config->totalCarTraffic() * (QualityManager::QualityInt() + 1);
  return _maxVehiclesWithPlayer;
}

void TrafficSystem::StartUpdate() {
  // Without this a second call would leave two repeating passes running.
  CancelInvoke(kCheckCarPositions);
  InvokeRepeating(kCheckCarPositions, 0.0f, kSpawnPassSeconds, [this] { CheckCarPositions(); });
}

// Must run to its end: the pass is cancelled at the start and scheduled again only after the
// frame's wait. firstTime is left alone, so once the first fill is over, the refill keeps to the
// distance and sight rules.
engine::Routine TrafficSystem::ResetTraffic() {
  CancelInvoke();
  if (handOver_) StopCoroutine(handOver_);
  handOver_ = {};
  // A copy, because GCCar removes the car from cars while the loop runs.
  const std::vector<Ref<TrafficCar>> active = cars;
  for (const Ref<TrafficCar>& car : active)
    if (car) GCCar(car.get());
  cars.clear();
  nVehicles = 0;
  if (PoliceStationLink* police = Wiring<PoliceStationLink>::Get()) police->DeActivePolices();
  co_await engine::NextFrame{};
  InvokeRepeating(kCheckCarPositions, 0.0f, kSpawnPassSeconds, [this] { CheckCarPositions(); });
}

void TrafficSystem::CheckCarPositions() {
  InitCarPool();
  // Cars already out mean that the first fill has happened; this pass only clears the flag, and
  // the next one works by the stricter rules.
  if (firstTime && nVehicles >= 1) {
    firstTime = false;
    return;
  }
  Transform* followed = player.get();
  // Only the first fill may run without a player; it then skips the distance tests and the limit
  // checks, and the pools bound the number of cars.
  if (!firstTime && !followed) return;
  if (!firstTime && CarContainer) {
    for (TrafficCar* car : CarContainer->GetComponentsInChildren<TrafficCar>()) {
      if (!car->enabled()) continue;
      if (TrafficPoliceSwitch* sw = car->GetComponent<TrafficPoliceSwitch>(); sw && sw->IsPoliceForm()) continue;
      car->player = followed;
      car->distanceToSelfDestroy = static_cast<float>(_around);
      car->tSystem = this;
      car->ActivateSelfDestructWhenAwayFromThePlayer();
    }
  }
  const int limit = maxVehiclesWithPlayer();
  if (followed && nVehicles >= limit) return;

  // The walk starts at either end of the list by chance, so that the same points are not always
  // served first when cars are scarce. The upper bound is exclusive, which makes 9 of 19 draws go
  // backwards.
  const bool backwards = Draws().Range(1, 20) < 10;
  const int n = static_cast<int>(wpDataSpawn.size());
  for (int k = 0; k < n; ++k) {
    if (followed && nVehicles >= limit) break;
    const WpDataSpawn& point = wpDataSpawn[static_cast<size_t>(backwards ? n - 1 - k : k)];
    // An exception costs this one point; the others are still tried.
    try {
      TrySpawn(point);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    }
  }
  // Place adds to cars without touching nVehicles, so the count is taken afresh here.
  nVehicles = static_cast<int>(cars.size());
  if (nVehicles >= 1)
    firstTime = false;
  else if (roads_.empty())
    engine::Debug::Log("Need to generate the city again to use the updated traffic system");
}

// The distance tests come before the line casts, and a car leaves its pool only after the tests
// have passed, so a refused point never loses one. After the first fill, with the default
// distances, a point 150 m or 450 m from the player is refused, while one at 300 m goes on to the
// sight test.
bool TrafficSystem::TrySpawn(const WpDataSpawn& point) {
  UrbixWaypointsContainer* road = point.wayScript.get();
  if (!road) return false;
  if (Transform* followed = player.get()) {
    const float d = Vector3::Distance(point.position, followed->position());
    if (d > static_cast<float>(_around)) return false;
    if (!firstTime) {
      if (d < spawnDistanceFromPlayer) return false;
      if (InTheFieldOfVision(followed->position(), point.position)) return false;
    }
  }
  const Vector3 up = Vector3::up();
  if (engine::Physics::Linecast(road->Node(point.side, point.node + 1) + up, road->Node(point.side, point.node) + up,
                                engine::Physics::AllLayers))
    return false;
  // The police quota is filled first. GetCar does not fall back to the other pool, so the point
  // stays empty when the chosen pool is.
  const bool police = currentPoliceCar < policarCount;
  TrafficCar* car = GetCar(police);
  if (!car) return false;
  Place(*car, point);
  if (police) {
    // Counted up here and down in GCCar; the two must stay paired or the quota drifts.
    ++currentPoliceCar;
    if (TrafficPoliceSwitch* sw = SwitchOf(*car)) {
      sw->trafficSystem = this;
      sw->StartCar(-1);
    }
  }
  return true;
}

void TrafficSystem::Place(TrafficCar& car, const WpDataSpawn& point) {
  // Must come before the road fields are overwritten below, because the bookings are found through
  // the car's old roads.
  UnSetNodeZero(&car);
  car.transform()->SetPositionAndRotation(point.position + Vector3::up() * 0.1f, point.rotation);
  car.gameObject()->SetActive(true);
  car.myOldWay.reset();
  car.myOldWayScript.reset();
  car.myOldSideAtual = 0;
  car.sideAtual = SpawnSide(point, trafficLightHand);
  car.atualWay = point.wayScript->transform();
  car.atualWayScript = point.wayScript;
  car.tSystem = this;
  // The car stands in the middle of the segment that starts at point.node, so its target is the
  // segment's far end: node 4 gives target 5.
  car.currentNode = point.node + 1;
  if (Transform* followed = player.get()) {
    car.distanceToSelfDestroy = static_cast<float>(_around);
    car.player = followed;
    car.ActivateSelfDestructWhenAwayFromThePlayer();
  }
  car.Init();
  if (!Contains(cars, &car)) cars.emplace_back(&car);
}

TrafficCar* TrafficSystem::GetCar(bool isPoliceCar) {
  std::vector<Ref<TrafficCar>>& pool = isPoliceCar ? poliCarPool : carPool;
  DropDestroyed(pool);
  if (pool.empty()) return nullptr;
  // Taken from the front while GCCar adds at the back, so the cars rotate. Until Place lists it,
  // the car is in neither list.
  TrafficCar* car = pool.front().get();
  pool.erase(pool.begin());
  return car;
}

void TrafficSystem::GCCar(TrafficCar* car) {
  if (!car) return;
  car->gameObject()->SetActive(false);
  Remove(cars, car);
  TrafficPoliceSwitch* sw = SwitchOf(*car);
  // The pool test makes a second return harmless: the car is not pooled twice and the police count
  // does not drop twice.
  if (sw && !Contains(poliCarPool, car)) {
    GameObject* form = sw->StartCar(-1);
    poliCarPool.emplace_back(car);
    // StartCar shows the traffic form, which has to be switched off again for a pooled car.
    if (form) form->SetActive(false);
    currentPoliceCar = std::max(0, currentPoliceCar - 1);
  } else if (!sw && !Contains(carPool, car)) {
    carPool.emplace_back(car);
  }
  UnSetNodeZero(car);
  nVehicles = static_cast<int>(cars.size());
}

void TrafficSystem::UnSetNodeZero(TrafficCar* car) {
  if (!car) return;
  // Both roads are asked, as a car that has just changed roads can still hold a booking on the one
  // it left.
  for (UrbixWaypointsContainer* road : {car->atualWayScript.get(), car->myOldWayScript.get()}) {
    if (!road) continue;
    road->UnSetNodeZero(0, car->transform(), false);
    road->UnSetNodeZero(1, car->transform(), false);
  }
}

void TrafficSystem::SetToCloesestWaypoint(TrafficCar* car) {
  if (!car || wpDataSpawn.empty()) return;
  const Vector3 at = car->transform()->position();
  const WpDataSpawn* best = nullptr;
  float bestDistance = 0.0f;
  for (const WpDataSpawn& point : wpDataSpawn) {
    const float d = Vector3::Distance(point.position, at);
    if (!best || d < bestDistance) {
      best = &point;
      bestDistance = d;
    }
  }
  // best is set, since the list is not empty, but its road may be gone; the car then keeps its
  // present lane.
  if (!best->wayScript) return;
  car->myOldWay.reset();
  car->myOldWayScript.reset();
  car->myOldSideAtual = 0;
  car->sideAtual = SpawnSide(*best, trafficLightHand);
  car->atualWay = best->wayScript->transform();
  car->atualWayScript = best->wayScript;
  car->currentNode = best->node + 1;
}

bool TrafficSystem::InTheFieldOfVision(Vector3 source, Vector3 target) const {
  // One clear line is enough to count as seen: an obstacle that blocks the 1 m line but not the 4
  // m line hides nothing.
  for (const float height : {4.0f, 1.0f}) {
    const Vector3 up = Vector3::up() * height;
    if (!engine::Physics::Linecast(source + up, target + up, engine::Physics::AllLayers)) return true;
  }
  return false;
}

void TrafficSystem::SetPlayer(Transform* followed) {
  player = followed;
  for (const Ref<TrafficCar>& car : carPool)
    if (car) car->ActivateSelfDestructWhenAwayFromThePlayer();
  engine::Debug::Log(name() + " maxVehicles: " + std::to_string(maxVehiclesWithPlayer()) +
                     " around: " + std::to_string(_around) + " player: " + (followed ? followed->name() : "null"));
}

void TrafficSystem::RemoveCarPool(int v) {
  for (int i = 0; i < v; ++i) {
    DropDestroyed(carPool);
    DropDestroyed(cars);
    // Pooled cars go first. A police car returned here lands in the police pool, so carPool stays
    // empty and this round destroys nothing.
    if (carPool.empty() && !cars.empty()) GCCar(cars.front().get());
    if (!carPool.empty()) {
      DestroyCar(carPool.front());
      carPool.erase(carPool.begin());
    }
    nVehicles -= 1;
  }
}

// Sizes the pools to the limit. A smaller limit first destroys pooled cars; an active car that must
// go is returned to its pool first, so that its bookings and the police count are released.
void TrafficSystem::InitCarPool() {
  DropDestroyed(carPool);
  DropDestroyed(poliCarPool);
  DropDestroyed(cars);
  const int limit = maxVehiclesWithPlayer();
  // Police cars count while they are out, not while they wait in their own pool.
  auto total = [this] { return static_cast<int>(carPool.size() + cars.size()); };
  if (total() < limit) {
    CreateCarpool(limit - total());
    return;
  }
  // Each round destroys a pooled car or moves an active one out of the total, so the loop ends.
  // Going from 24 to 16 with 10 pooled and 14 active destroys 8 pooled cars and leaves the active
  // ones alone.
  while (limit < total()) {
    if (carPool.empty()) GCCar(cars.front().get());
    if (carPool.empty()) continue;  // it was a police car, now in the police pool
    DestroyCar(carPool.front());
    carPool.erase(carPool.begin());
  }
}

void TrafficSystem::CreateCarpool(int v) {
  // New cars are made only once the ordinary pool has run empty, not whenever the total is below
  // the limit.
  if (!carPool.empty()) return;
  Transform* parent = CarContainer ? CarContainer->transform() : nullptr;
  std::vector<const engine::Prefab*> templates;
  for (const engine::Prefab* prefab : IaCars)
    if (prefab) templates.push_back(prefab);
  // Leaves room for the police: a first call with v = 24 and policarCount 3 makes up to 21
  // ordinary cars.
  for (int i = 0; i < v - policarCount && !templates.empty(); ++i) {
    const engine::Prefab* prefab = templates[static_cast<size_t>(Draws().Range(0, static_cast<int>(templates.size())))];
    GameObject* go = engine::Instantiate(prefab, parent);
    if (!go) continue;
    go->SetActive(false);
    TrafficCar* car = go->GetComponentInChildren<TrafficCar>(true);
    if (!car) {
      engine::Debug::LogError(go->name() + " has no traffic car");
      engine::Destroy(go);
      continue;
    }
    car->tSystem = this;
    carPool.emplace_back(car);
  }
  if (!PoliceCarPrefab) return;
  // Police cars out in the city count too, so the police never outnumber policarCount.
  const int missing = policarCount - static_cast<int>(poliCarPool.size()) - currentPoliceCar;
  for (int j = 0; j < missing; ++j) {
    // Created 1000 m down and 5 m apart, so that they meet neither the city nor each other before
    // they are switched off.
    GameObject* go = engine::Instantiate(PoliceCarPrefab, Vector3(5.0f * static_cast<float>(j), -1000.0f, 0.0f),
                                         engine::Quaternion::identity(), parent);
    if (!go) continue;
    go->SetActive(false);
    if (TrafficCar* car = go->GetComponentInChildren<TrafficCar>(true)) poliCarPool.emplace_back(car);
  }
}

void TrafficSystem::DestroyCar(Ref<TrafficCar>& car) {
  if (!car) return;
  // Released before the car is destroyed, otherwise its lanes would stay booked for a car that no
  // longer exists.
  UnSetNodeZero(car.get());
  GameObject* root = car->gameObject();
  // The switcher's object holds both forms; destroying the traffic form alone would leave the rest
  // behind.
  if (TrafficPoliceSwitch* sw = SwitchOf(*car)) root = sw->gameObject();
  engine::Destroy(root);
}

TrafficPoliceSwitch* TrafficSystem::SwitchOf(const TrafficCar& car) {
  return car.GetComponentInParent<TrafficPoliceSwitch>();
}

}  // namespace Urbix
