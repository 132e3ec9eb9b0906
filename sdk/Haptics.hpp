#pragma once
// Stand-in for the phone's haptics library and its plain device vibration. Nothing vibrates: each
// pattern that would play is recorded, in order, in the running runtime, for tests and tools to read.
#include <vector>

#include "engine/core/Runtime.hpp"

namespace sdk {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, DeviceVibrate };

class Haptics final : public engine::RuntimeService {
 public:
  static void Play(HapticType type);
  // What would have vibrated since the runtime started (or the last Clear).
  static const std::vector<HapticType>& played();
  static void Clear();

 private:
  static Haptics& Current();

  std::vector<HapticType> played_;
};

}  // namespace sdk
