#pragma once
// The engine's quality levels: a list of named levels and the current one, with the two rendering
// facts the game logs (anti-aliasing and the fixed resolution-scaling factor). Nothing is rendered,
// so a level is only a number that readers see. DeviceFacts::Reset puts back four levels with
// "Normal" current.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  static const std::vector<std::string>& names();
  // At least one level; the current level is kept within the new list.
  static void set_names(std::vector<std::string> names);
  static int GetQualityLevel();
  // Clamped to the list. Every change applies at once, so `applyExpensiveChanges` changes nothing.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);

  static int antiAliasing();
  static void set_antiAliasing(int samples);
  static float resolutionScalingFixedDPIFactor();
  static void set_resolutionScalingFixedDPIFactor(float factor);

 private:
  friend class DeviceFacts;
  static void Reset();
};

}  // namespace engine
