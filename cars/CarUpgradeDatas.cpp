/*
 * Turns upgrade stats into drivetrain settings in one pass. The engine speeds are fixed fractions
 * of a single maximum, so they keep their proportions as the stats grow, and the curve and gears
 * are rebuilt last, after their inputs are set.
 */
#include "cars/CarUpgradeDatas.hpp"

#include <algorithm>
#include <cmath>

#include "vehicle/CarController.hpp"

namespace {

// `rpm` rounded down to whole hundreds.
float Hundreds(float rpm) { return 100.0f * std::floor(rpm / 100.0f); }

}  // namespace

void CarUpgradeDatas::SetCarStats(vehicle::CarController& car, int star, float topSpeed, float acceleration,
                                  float hanlding, float nitro, int /*NoSAmount*/) {
  // With topSpeed 200 and acceleration 20 the sum 57.2 floors to 57, giving 5700; shift-up is then
  // 4702.5 rounded down to 4700.
  const float maxRpm = 100.0f * std::floor(topSpeed * 0.186f + acceleration);
  car.maxspeed = topSpeed * 0.86f;
  vehicle::Drivetrain& drive = car.drivetrain;
  drive.maxEngineRPM = maxRpm;
  drive.minEngineRPM = Hundreds(maxRpm * 0.125f);
  drive.maxEngineTorque = topSpeed * 1.25f + acceleration * 6.8f;
  drive.maxEngineTorqueAtRPM = Hundreds(maxRpm * 0.615f);
  drive.gearShiftUpRPM = Hundreds(maxRpm * 0.825f);
  drive.gearShiftDownRPM = Hundreds(maxRpm * 0.45f);
  // One star would give 3 gears and is raised to 4; five would give 7 and is held at 6.
  drive.gearCount = std::clamp(star + 2, 4, 6);
  car.steeringSensitivity = 1.0f;
  car.nitro.topSpeedBonus = nitro;
  car.nitro.set_energy(0.0f);
  car.downforce = hanlding * 1.25f + 100.0f;
  car.brakeTorque = Hundreds(maxRpm * 0.95f);
  car.nitro.set_maxEnergy(car.nitro.maxEnergy() + nitro);
  car.RebuildTorqueCurve();
  car.RebuildGears();
}
