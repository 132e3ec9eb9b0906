#pragma once
// The root component of a mission map template: a level map with the mission's route, its lap
// count, its checkpoints, the marker that highlights the next one and, for a drive-to mission, the
// point the route guide leads to. The mission's level objects are its children.
#include <vector>

#include "cars/RouteCheckpoint.hpp"
#include "cars/WayPointContainer.hpp"
#include "engine/core/Ref.hpp"
#include "gameplay/LevelMap.hpp"

namespace engine {
class Transform;
}

class QuestMap : public LevelMap {
 public:
  engine::Ref<WayPointContainer> WayPoint;  // the route
  int lapCount = 1;
  std::vector<engine::Ref<RouteCheckpoint>> checkpointList;
  engine::Ref<engine::Transform> highlightPoint;    // shown on the next checkpoint
  engine::Ref<engine::Transform> targetQuestPoint;  // where the route guide leads, if anywhere

  // Sets up the route.
  void Init() override;
};
