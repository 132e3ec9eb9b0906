/*
 * Folds the listed settings into one word: Gas and Nitro give 1 | 4 = 5, while Full overrides the
 * rest.
 */
#include "cars/CarControlSetting.hpp"

int ControlFlag(std::span<const CarControlSetting> settings) {
  int flags = 0;
  for (CarControlSetting setting : settings) {
    if (setting == CarControlSetting::Full) return -1;
    if (setting != CarControlSetting::None) flags |= 1 << (static_cast<int>(setting) - 1);
  }
  return flags;
}
