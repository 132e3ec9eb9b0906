#pragma once
// The root component of a mission map template: a level map with the mission's route, its lap
// count, its checkpoints, the marker that highlights the next one and, for a drive-to mission, the
// point the route guide leads to. The mission's level objects are its children.
#include "cars/WayPointContainer.hpp"
#include "engine/core/Ref.hpp"
#include "gameplay/CheckpointList.hpp"
#include "gameplay/LevelMap.hpp"

namespace engine {
class Transform;
}

class QuestMap : public LevelMap {
 public:
  engine::Ref<WayPointContainer> WayPoint;  // the route
  int lapCount = 1;
  engine::Ref<CheckpointList> checkpointList;
  engine::Ref<engine::Transform> highlightPoint;    // shown on the next checkpoint
  engine::Ref<engine::Transform> targetQuestPoint;  // where the route guide leads, if anywhere

  // Sets up the route; with a marker, hands it to the checkpoints and puts it on the first one.
  void Init() override;
  // The last checkpoint the player's car took (the first one before any); none without checkpoints.
  Checkpoint* lastCheckPoint() const;
};

// A parking mission's map: a level map with nothing of its own.
class QuestMapParking : public LevelMap {};
