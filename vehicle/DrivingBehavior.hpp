#pragma once
// A driving behaviour: a named preset of the driving aids and tyre grip that the package applies to
// every car (see VehicleSettings for the table and VehiclePackage for the selection).
#include <string>

namespace vehicle {

struct DrivingBehavior {
  std::string name;
  bool ABS = true;
  bool ESP = true;
  bool TCS = true;
  bool steeringHelper = true;
  bool tractionHelper = true;
  float steeringHelperLinearStrength = 0.1f;
  float steeringHelperAngularStrength = 0.1f;
  float tractionHelperStrength = 0.1f;
  float grip = 0.9f;           // tyre grip factor: a road tyre on dry asphalt
  float handbrakeGrip = 0.6f;  // rear grip factor under a full handbrake
  float maxSteerAngle = 40.0f;        // degrees at standstill
  float highSpeedSteerAngle = 12.0f;  // degrees at top speed
};

}  // namespace vehicle
