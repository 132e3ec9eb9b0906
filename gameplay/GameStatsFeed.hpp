#pragma once
// Feeds the play statistics (GameStats) from the player's car late in every frame, so the level
// panel follows the play: the car's speed (km/h, either way) against its top speed, its place in a
// race (1 for the leader) and how far along its route it has come over all its laps (0 to 1). Off a
// race the place keeps its last value; off a route, and without a car, the progress is 0, as is the
// speed without a car. The statistics raise their events only when a value changes.
#include "engine/core/MonoBehaviour.hpp"

class PlayerControllerBase;

class GameStatsFeed : public engine::MonoBehaviour {
 public:
  // One refresh from `car` (none: no player car).
  static void Feed(const PlayerControllerBase* car);

  void LateUpdate() override;
};
