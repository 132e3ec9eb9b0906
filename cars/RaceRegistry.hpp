#pragma once
// The racing manager's registry of cars: every enabled driver component with autoRaceRegister is
// in it, in the order they were enabled. Per runtime; the racing manager walks it in its late pass
// to refresh every car's statistics. Registering a car twice keeps one entry.
#include <vector>

#include "engine/core/Ref.hpp"

class PlayerControllerBase;

class RaceRegistry {
 public:
  static void Register(PlayerControllerBase* car);
  static void Remove(PlayerControllerBase* car);
  // The registered cars; an entry whose car was destroyed reads as none.
  static const std::vector<engine::Ref<PlayerControllerBase>>& cars();
  static bool Contains(const PlayerControllerBase* car);
};
