#include "gameplay/QuestMap.hpp"

void QuestMap::Init() {
  if (WayPointContainer* route = WayPoint.get()) route->Init();
}
