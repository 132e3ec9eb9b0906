#pragma once
// How the app flow offers missions: straight into play, or through the stage list.
#include <cstdint>

#include "data/SaveLayout.hpp"

enum class GameFlowMode : std::int32_t { Quick = 0, StageList = 1 };

template <>
struct SaveEnum<GameFlowMode> {
  static constexpr SaveClass kSaveClass{"GameFlowMode", SaveLibrary::Game, true};
  static constexpr bool Holds(std::int32_t value) { return value == 0 || value == 1; }
};
