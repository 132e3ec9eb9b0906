/*
 * Keeps the level names and the current index in one file-level state. Both ways of changing the
 * index or the list go through Clamp, so the index always names an entry. The two rendering values
 * are stored as given.
 */
#include "engine/device/QualitySettings.hpp"

#include <algorithm>

namespace engine {

namespace {
struct QualityState {
  std::vector<std::string> names{"Low", "Normal", "High", "Ultra"};
  int level = 1;
  int antiAliasing = 0;
  float dpiFactor = 1.0f;
};

QualityState state;

// Needs at least one name, since std::clamp requires its upper limit not to be below 0; set_names
// therefore fills an empty list.
int Clamp(int index) { return std::clamp(index, 0, static_cast<int>(state.names.size()) - 1); }
}  // namespace

const std::vector<std::string>& QualitySettings::names() { return state.names; }

void QualitySettings::set_names(std::vector<std::string> names) {
  if (names.empty()) names.emplace_back("Default");
  state.names = std::move(names);
  // The new list must be stored first because Clamp reads it: level 3 with two new names becomes
  // 1.
  state.level = Clamp(state.level);
}

int QualitySettings::GetQualityLevel() { return state.level; }
void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) { state.level = Clamp(index); }

int QualitySettings::antiAliasing() { return state.antiAliasing; }
void QualitySettings::set_antiAliasing(int samples) { state.antiAliasing = samples; }
float QualitySettings::resolutionScalingFixedDPIFactor() { return state.dpiFactor; }
void QualitySettings::set_resolutionScalingFixedDPIFactor(float factor) { state.dpiFactor = factor; }

void QualitySettings::Reset() { state = QualityState{}; }

}  // namespace engine
