#pragma once
// The player's car slot: its static table of statistics listeners by id, which outlives any one
// car. Every listener in the table is registered on the statistics of each car that becomes the
// player's, so interface components listening through the slot keep working across car swaps.
// The table is per runtime; a listener bound to an owner object dies with it.
#include "cars/PlayerStatistics.hpp"
#include "engine/core/Object.hpp"

class Player {
 public:
  // Adds the listener to the id's entry and, when a player's car exists, to that car's statistics.
  static void RegisterValueUpdateListener(int id, const void* token, PlayerStatistics::Listener listener,
                                          const engine::Object* owner = nullptr);
  // Removes the token's last registration for the id from the table and from the current car.
  static void RemoveValueUpdateListener(int id, const void* token);

  // The statistics of the car that became the player's: every live entry of the table is
  // registered on them. None detaches.
  static void AttachStatistics(PlayerStatistics* statistics);
  static PlayerStatistics* statistics();
};
