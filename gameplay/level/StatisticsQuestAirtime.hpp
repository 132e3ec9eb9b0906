#pragma once
// The air-time streak: seconds without ground contact, 10 soft currency a second, counted from 1 s.
// Late in every frame of Run the car's air time grows by the frame time while no wheel touches the
// ground and nothing is hit, and falls to 0 (the end of the streak) otherwise.
#include "gameplay/level/StatisticsQuestComponent.hpp"

class StatisticsQuestAirtime : public StatisticsQuestComponent {
 public:
  void InitQuest() override;
  void LateUpdate() override;
};
