/*
 * Computes the level-point rating from streaks that must be up to date before SetLevelPoint runs,
 * since each call adds the whole current streak again.
 */
#include "data/UserData.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/text/NumberFormat.hpp"

void UserData::set_levelPoint(float value) { _levelPoint = value >= 0.0f ? value : 0.0f; }

float UserData::winPoint() {
  // Negated so that NaN is repaired too.
  if (!(_winPoint > 0.0f)) _winPoint = 0.1f;
  return _winPoint;
}

float UserData::losePoint() {
  if (!(_losePoint < 0.0f)) _losePoint = -1.0f;
  return _losePoint;
}

void UserData::set_winStreak(std::int32_t value) {
  _winStreak = value;
  if (value > 0) _loseStreak = 0;
}

void UserData::set_loseStreak(std::int32_t value) {
  _loseStreak = value;
  if (value > 0) _winStreak = 0;
}

void UserData::SetLevelPoint() {
  // From 0.5 with the default factors, a win streak of 2 gives 0.7; a lose streak of 1 gives -0.5,
  // stored as 0.
  set_levelPoint(_levelPoint + winPoint() * static_cast<float>(_winStreak) +
                 losePoint() * static_cast<float>(_loseStreak));
  engine::Debug::Log("Set Level Point: winStreak: " + std::to_string(_winStreak) +
                     " loseStreak: " + std::to_string(_loseStreak) +
                     " levelPoint: " + engine::text::ToString(_levelPoint));
}

float UserData::winRate() const {
  // The added ones avoid a division by zero before the first play; 3 wins in 7 plays give 0.5.
  return (static_cast<float>(totalWin) + 1.0f) / (static_cast<float>(totalPlay()) + 1.0f);
}
