#include "vehicle/Drivetrain.hpp"

#include "engine/math/Mathf.hpp"

namespace vehicle {

namespace Mathf = engine::Mathf;

namespace {

// How fast the crank follows its target, RPM per second per RPM of the range.
constexpr float kRevRate = 4.0f;
// Engine drag with the throttle closed, as a share of the maximum torque at the red line.
constexpr float kEngineBrakeShare = 0.12f;
// A shift with less than this left (s) is over; keeps float steps from adding a step.
constexpr float kShiftDone = 1e-4f;

}  // namespace

void Drivetrain::RebuildTorqueCurve() {
  if (maxEngineRPM < minEngineRPM + 1.0f) maxEngineRPM = minEngineRPM + 1.0f;
  peakRPM_ = Mathf::Clamp(maxEngineTorqueAtRPM, minEngineRPM, maxEngineRPM);
}

void Drivetrain::RebuildGears(float topSpeedKmh, float wheelRadius) {
  gearCount = Mathf::Clamp(gearCount, 1, kMaxGears);
  const float topGearSpeed = Mathf::Max(topSpeedKmh, 10.0f) * kGearHeadroom / 3.6f;  // m/s
  const float radius = Mathf::Max(wheelRadius, 0.05f);
  // Gear g reaches the red line at (g + 1) / count of the top gear's speed.
  for (int g = 0; g < kMaxGears; ++g) {
    const float share = static_cast<float>(Mathf::Min(g, gearCount - 1) + 1) / static_cast<float>(gearCount);
    const float wheelRPMAtRedLine = topGearSpeed * share / (2.0f * Mathf::PI * radius) * 60.0f;
    ratios_[g] = maxEngineRPM / wheelRPMAtRedLine;
  }
  gear_ = Mathf::Clamp(gear_, 0, gearCount - 1);
}

float Drivetrain::TorqueAt(float rpm) const {
  float f;
  if (rpm <= peakRPM_) {
    const float s = peakRPM_ > minEngineRPM ? Mathf::Clamp01((rpm - minEngineRPM) / (peakRPM_ - minEngineRPM)) : 1.0f;
    f = 0.55f + 0.45f * s * (2.0f - s);
  } else {
    const float u = maxEngineRPM > peakRPM_ ? Mathf::Clamp01((rpm - peakRPM_) / (maxEngineRPM - peakRPM_)) : 1.0f;
    f = 1.0f - 0.35f * u * u;
  }
  return maxEngineTorque * f;
}

float Drivetrain::GearRatio(int gear) const { return ratios_[Mathf::Clamp(gear, 0, kMaxGears - 1)]; }

void Drivetrain::StartEngine() {
  if (engineRunning_) return;
  engineRunning_ = true;
  rpm_ = Mathf::Max(rpm_, minEngineRPM);
}

void Drivetrain::StopEngine() { engineRunning_ = false; }

void Drivetrain::set_direction(int direction) {
  const int d = direction < 0 ? -1 : 1;
  if (d == direction_) return;
  direction_ = d;
  BeginShift(0);
}

void Drivetrain::ResetMotion() {
  gear_ = 0;
  shiftTimer_ = 0.0f;
  rpm_ = engineRunning_ ? minEngineRPM : 0.0f;
}

void Drivetrain::BeginShift(int gear) {
  gear_ = Mathf::Clamp(gear, 0, gearCount - 1);
  shiftTimer_ = Mathf::Max(gearShiftingTime, 1e-4f);
}

Drivetrain::Output Drivetrain::Step(float throttle, float clutch, float wheelRPM, float dt) {
  throttle = Mathf::Clamp01(throttle);
  clutch_ = Mathf::Clamp01(clutch);

  const float ratio = GearRatio(gear_);
  const float locked = Mathf::Abs(wheelRPM) * ratio;
  float target;
  if (!engineRunning_) {
    target = 0.0f;
  } else {
    const float freeRev = minEngineRPM + (maxEngineRPM - minEngineRPM) * throttle;
    // In gear the crank turns with the wheels; pulling away, the clutch slips so that the engine
    // revs up to its peak with the throttle.
    const float inGear = Mathf::Max(locked, minEngineRPM + (peakRPM_ - minEngineRPM) * throttle);
    target = Mathf::Lerp(inGear, freeRev, neutral() ? 1.0f : clutch_);
  }
  rpm_ = Mathf::MoveTowards(rpm_, Mathf::Min(target, maxEngineRPM), kRevRate * maxEngineRPM * dt);

  // Automatic shifts, forward only; reverse has one gear.
  if (engineRunning_ && !changingGear() && direction_ == 1) {
    if (throttle > 0.1f && locked >= gearShiftUpRPM && gear_ < gearCount - 1) {
      BeginShift(gear_ + 1);
    } else if (gear_ > 0 && locked <= gearShiftDownRPM &&
               locked * GearRatio(gear_ - 1) / ratio < gearShiftUpRPM * 0.9f) {
      BeginShift(gear_ - 1);
    }
  }

  Output out;
  const bool cut = cutGas() || neutral();
  // The shift's time runs out after this step's gas cut.
  if (shiftTimer_ > 0.0f) shiftTimer_ = shiftTimer_ - dt > kShiftDone ? shiftTimer_ - dt : 0.0f;
  if (cut) return out;
  const float engage = 1.0f - clutch_;
  const float gearRatio = GearRatio(gear_);
  out.driveTorque = TorqueAt(Mathf::Max(locked, rpm_)) * throttle * gearRatio * engage * driveShare;
  const float revShare = Mathf::InverseLerp(minEngineRPM, maxEngineRPM, locked);
  out.engineBrakeTorque = (1.0f - throttle) * kEngineBrakeShare * TorqueAt(maxEngineRPM) * gearRatio * revShare * engage;
  return out;
}

}  // namespace vehicle
