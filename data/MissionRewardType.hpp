/*
 * Ties the payout kinds to their stored numbers and their save class.
 */
#pragma once
// What a mini mission pays out.
#include <cstdint>

#include "data/SaveLayout.hpp"

enum class MissionRewardType : std::int32_t { SoftCurrency = 0, HardCurrency = 1, LevelPoint = 2 };

template <>
struct SaveEnum<MissionRewardType> {
  static constexpr SaveClass kSaveClass{"MissionRewardType", SaveLibrary::Game, true};
  // The bounds must follow the enumerators when one is added.
  static constexpr bool Holds(std::int32_t value) { return value >= 0 && value <= 2; }
};
