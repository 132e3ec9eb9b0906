/*
 * Prepares a mission map's route and checkpoint marker, and reports the checkpoint last taken.
 */
#include "gameplay/QuestMap.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

void QuestMap::Init() {
  if (WayPointContainer* route = WayPoint.get()) route->Init();
  engine::Transform* marker = highlightPoint.get();
  CheckpointList* list = checkpointList.get();
  // The route above is set up regardless; a map without a marker or checkpoints just goes without
  // highlighting.
  if (!marker || !list) return;
  list->SetHighLight(marker->gameObject());
  if (Checkpoint* first = list->checkpoints.empty() ? nullptr : list->checkpoints.front().get())
    marker->set_position(first->transform()->position());
}

Checkpoint* QuestMap::lastCheckPoint() const {
  const CheckpointList* list = checkpointList.get();
  return list ? list->lastCheckPoint.get() : nullptr;
}
