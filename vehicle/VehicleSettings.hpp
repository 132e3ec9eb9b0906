#pragma once
// The package's settings data: the table of driving behaviours, the one selected, the unit and scale
// of displayed speeds, and the handling value that tyre grip is measured against.
#include <vector>

#include "vehicle/DrivingBehavior.hpp"

namespace vehicle {

enum class SpeedUnit { KMH = 0, MPH = 1 };

struct VehicleSettings {
  // Grip scale 1 belongs to this handling value; a handling x gives the tyres
  // 1 + share × (x / reference − 1) of their grip, within 1 ± share, so that handling upgrades sharpen
  // a car without taking its braking out of a road car's range (see VehiclePackage::gripScale).
  static constexpr float kReferenceHandling = 55.0f;
  static constexpr float kHandlingGripShare = 0.1f;

  std::vector<DrivingBehavior> behaviorTypes = DefaultBehaviors();
  int behaviorSelectedIndex = 0;
  SpeedUnit units = SpeedUnit::KMH;
  float speedDisplayScale = 1.0f;  // factor on every displayed speed
  bool mobileController = false;   // the on-screen driving controls are on

  // Simulator (all aids light), Racing (aids firm), Arcade (strong helpers, more grip), Drift (aids off,
  // loose rear).
  static std::vector<DrivingBehavior> DefaultBehaviors();
};

}  // namespace vehicle
