#pragma once
// The drift streak: metres driven while drifting, 1 soft currency a metre, counted from 5 m. Late in
// every frame of Run a drift adds the frame's time and distance; a drift that lasted more than
// kGraceAfter earns `driftWait` = 1 s of grace, during which the streak survives without drifting.
// Once the grace has run out the drift time and distance fall to 0 (the end of the streak); the
// grace stays used up until the next such drift.
#include "gameplay/level/StatisticsQuestComponent.hpp"

class StatisticsQuestDrift : public StatisticsQuestComponent {
 public:
  static constexpr float kGraceAfter = 0.125f;  // s of drift that earn the grace
  static constexpr float kGrace = 1.0f;         // s

  float driftWait = 0.5f;

  void InitQuest() override;
  void LateUpdate() override;
};
