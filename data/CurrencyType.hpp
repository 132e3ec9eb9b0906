#pragma once
// What an item costs or how it was obtained: player level, rewarded ads, soft or hard currency.
#include <cstdint>

#include "data/SaveLayout.hpp"

enum class CurrencyType : std::int32_t { Level = 0, Ad = 1, Soft = 2, Hard = 3, VIP = 4, Other = 5 };

template <>
struct SaveEnum<CurrencyType> {
  static constexpr SaveClass kSaveClass{"CurrencyType", SaveLibrary::Base, true};
  static constexpr bool Holds(std::int32_t value) { return value >= 0 && value <= 5; }
};
