#pragma once
// The kinds of mission; All stands for any mode in queries.
#include <cstdint>

#include "data/SaveLayout.hpp"

enum class GameMode : std::int32_t {
  Time = 0,
  Destroy = 1,
  Trial = 2,
  JumpDistance = 3,
  Pvp = 4,
  Free = 5,
  Megaramp = 6,
  Parking = 7,
  EscapePolice = 8,
  SpeedCapture = 9,
  Drift = 10,
  AirTime = 11,
  JumpCrash = 12,
  All = 999,
};

template <>
struct SaveEnum<GameMode> {
  static constexpr SaveClass kSaveClass{"GameMode", SaveLibrary::Game, true};
  static constexpr bool Holds(std::int32_t value) { return (value >= 0 && value <= 12) || value == 999; }
};
