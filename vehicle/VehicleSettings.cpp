/*
 * Builds the four driving behaviours a VehicleSettings starts with. Their order matters, since the
 * default behaviorSelectedIndex of 0 stands for the first, Simulator. Fields not assigned here
 * keep DrivingBehavior's own initial values.
 */
#include "vehicle/VehicleSettings.hpp"

namespace vehicle {

std::vector<DrivingBehavior> VehicleSettings::DefaultBehaviors() {
  // All entries exist before references are taken; growing the vector later could move them and
  // leave racing dangling.
  std::vector<DrivingBehavior> table(4);
  table[0].name = "Simulator";

  DrivingBehavior& racing = table[1];
  racing.name = "Racing";
  racing.steeringHelperLinearStrength = 0.25f;
  racing.steeringHelperAngularStrength = 0.25f;
  racing.tractionHelperStrength = 0.25f;
  racing.grip = 1.0f;

  DrivingBehavior& arcade = table[2];
  arcade.name = "Arcade";
  arcade.steeringHelperLinearStrength = 0.5f;
  arcade.steeringHelperAngularStrength = 0.5f;
  arcade.tractionHelperStrength = 0.5f;
  arcade.grip = 1.1f;
  arcade.highSpeedSteerAngle = 16.0f;

  DrivingBehavior& drift = table[3];
  drift.name = "Drift";
  drift.ABS = false;
  drift.ESP = false;
  drift.TCS = false;
  drift.steeringHelper = true;
  drift.tractionHelper = false;
  drift.steeringHelperLinearStrength = 0.05f;
  drift.steeringHelperAngularStrength = 0.05f;
  drift.handbrakeGrip = 0.35f;
  drift.maxSteerAngle = 45.0f;
  drift.highSpeedSteerAngle = 20.0f;
  return table;
}

}  // namespace vehicle
