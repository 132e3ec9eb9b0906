// The traffic system's loading: the lane graph of the scene's roads, the driving side and the spawn
// points.
#include <cmath>

#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "traffic/TrafficLight.hpp"
#include "traffic/TrafficSystem.hpp"
#include "traffic/UrbixWaypointsContainer.hpp"

namespace Urbix {

using engine::GameObject;
using engine::Vector3;

namespace {

// Shows the child `mark` of every object named `name` when `shown`.
void ShowRoadMarks(const char* name, const char* mark, bool shown) {
  // Matches are gathered first and switched afterwards, so no object changes its active state in
  // the middle of the walk.
  std::vector<GameObject*> marks;
  engine::Runtime::Current().VisitObjects(true, [&](GameObject* go) {
    if (go->name() == name) marks.push_back(go);
    return true;
  });
  for (GameObject* go : marks)
    if (engine::Transform* child = go->transform()->Find(mark)) child->gameObject()->SetActive(shown);
}

}  // namespace

// The steps depend on each other: the driving side must be set and the lanes rebuilt before
// BuildSpawnPoints, which reads `roads_`, `bloked` and trafficLightHand. A maximum of zero
// vehicles returns before anything is touched.
void TrafficSystem::LoadCars(int right_Hand) {
  if (maxVehiclesWithPlayer() == 0) {
    engine::Debug::LogError("You need to set the maximum number of vehicles in the Traffic System");
    return;
  }
  for (UrbixWaypointsContainer* road : engine::FindObjectsOfType<UrbixWaypointsContainer>(true))
    if (road->transform()->childCount() == 0) engine::Destroy(road->gameObject());
  UpdateAllWayPoints();
  if (!player)
    engine::Debug::LogWarning(
        "You have not set the player in the Traffic System on Inspector. This drastically decreases performance in "
        "big cities");
  // An existing container is adopted and its children count as vehicles already present; otherwise
  // the count starts at zero.
  if (GameObject* container = GameObject::Find(kCarContainerName)) {
    CarContainer = container;
    nVehicles = container->transform()->childCount();
  } else {
    CarContainer = GameObject::Create(kCarContainerName);
    nVehicles = 0;
  }
  if (GameObject* position = GameObject::Find("DTPosition")) downTowmPosition = position->transform();
  DeffineDirection(right_Hand);
  BuildSpawnPoints();
  CheckCarPositions();
}

void TrafficSystem::DeffineDirection(int hand_Right) {
  trafficLightHand = hand_Right;
  const std::vector<TrafficLight*> lights = engine::FindObjectsOfType<TrafficLight>();
  for (TrafficLight* light : lights) light->SetHand(hand_Right);
  if (lights.empty() && GameObject::Find("Traffic-Light-T")) {
    engine::Debug::LogError(
        "It is not compatible with the previous traffic system.\nTo use the new system you need to generate the city "
        "again");
  } else {
    for (UrbixWaypointsContainer* road : engine::FindObjectsOfType<UrbixWaypointsContainer>())
      road->InvertNodesDirection(hand_Right);
    ShowRoadMarks("Road-Mark", "RoadMark", hand_Right == 0);
    ShowRoadMarks("Road-Mark-Rev", "RoadMarkRev", hand_Right != 0);
  }
  // A new hand moves node 0 of a one-way road to its other end and flips the sign of the lane
  // offset, so the start points and exits computed before are stale.
  UpdateAllWayPoints();
}

// Each pass runs over all roads before the next begins. The table needs every road's waypoints,
// and NextWays reads the direct links that NextWaysCloseOnly left on other roads, so merging the
// loops would make the exits depend on road order.
void TrafficSystem::UpdateAllWayPoints() {
  roads_.clear();
  for (UrbixWaypointsContainer* road : engine::FindObjectsOfType<UrbixWaypointsContainer>()) {
    road->ResetWay();
    road->GetWaypoints();
    roads_.emplace_back(road);
  }
  GetWpData();
  for (const auto& road : roads_)
    if (road && road->transform()->childCount() >= 2) road->NextWaysCloseOnly();
  for (const auto& road : roads_)
    if (road && road->transform()->childCount() >= 2) road->NextWays();
}

// Each live road adds two rows, side 0 then side 1, so the third live road's side 1 is row 2 * 2 +
// 1 = 5. The columns must grow together, since LinkLane reads them with one index.
void TrafficSystem::GetWpData() {
  wpData->Clear();
  for (const auto& ref : roads_) {
    UrbixWaypointsContainer* road = ref.get();
    if (!road) continue;
    for (int side = 0; side < 2; ++side) {
      // The unused side of a single lane keeps its row but is inactive, so LinkLane passes over
      // it.
      wpData->tsActive.push_back(road->count() >= 2 && !(side == 0 && road->singleLane()));
      wpData->tf01.push_back(road->Node(side, 0));
      wpData->tsParent.emplace_back(road);
      wpData->tsOneway.push_back(road->oneway);
      wpData->tsOnewayDoubleLine.push_back(road->oneway && road->doubleLine);
      wpData->tsSide.push_back(side);
    }
    if (road->transform()->childCount() >= 2) road->wpData = wpData;
  }
}

void TrafficSystem::BuildSpawnPoints() {
  wpDataSpawn.clear();
  for (const auto& ref : roads_) {
    UrbixWaypointsContainer* road = ref.get();
    if (!road || road->bloked || road->count() < 2) continue;
    for (int side = 0; side < 2; ++side) {
      // Both sides of a single lane lie on the same line, so one is enough; taking both would
      // double its spawn points.
      if (road->singleLane() && side != (trafficLightHand != 0 ? 0 : 1)) continue;
      for (int j = 0; j + 1 < road->count(); ++j) {
        const float d = Vector3::Distance(road->Node(side, j), road->Node(side, j + 1));
        if (d <= kMinSpawnSegment) continue;
        // The point lies half a segment past node j: 20 m for nodes 40 m apart. It follows the
        // waypoint's own heading, so on a bend it can lie slightly off the straight line between
        // the nodes.
        wpDataSpawn.push_back(
            {road->AvanceNode(side, j, d * 0.5f), road->NodeRotation(side, j), d * 0.5f, side, j, ref});
      }
    }
  }
}

}  // namespace Urbix
