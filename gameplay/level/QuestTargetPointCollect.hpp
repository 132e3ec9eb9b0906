#pragma once
// A collect point of a mission (a ring, a box stack) on a trigger volume: the first car in Run that
// is not a bot adds `point` to its quest of `questType`, once for the life of the point. A JumpCrash
// point shows the count against the last target; a summary point then has the quest judged.
#include "data/GameMode.hpp"
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"

class PlayerControllerBase;

class QuestTargetPointCollect : public engine::MonoBehaviour {
 public:
  GameMode questType = GameMode::Time;
  int point = 1;
  bool isSummeryQuest = false;  // judge the quest after this point
  engine::EventSlot<int> OnColect;
  bool isCollect = false;  // the point was taken

  // Adds `point` to the car's quest of `questType` when the car is in Run and holds one.
  void CollectPoint(PlayerControllerBase* driver);

  void OnTriggerEnter(engine::Collider* other) override;
};
