#pragma once
// The engine and gearbox of a car, without physics. The engine has a torque curve peaked at a given
// RPM and a clutch that slips while pulling away; the automatic gearbox spreads its gears over the car's top speed, shifts up and down between
// two RPMs and cuts the gas for a short time at every shift; the car can sit in neutral (engine off or
// clutch out), drive forward or in reverse, and have its engine switched on and off.
//
// The car controller feeds it the pedals and the driven wheels' turning speed once per physics step
// and turns the torque it returns into wheel torque. Changed settings apply at RebuildTorqueCurve and
// RebuildGears.
namespace vehicle {

class Drivetrain {
 public:
  static constexpr int kMaxGears = 8;
  // Gears are spread over this much more than the top speed, so nitro still finds a gear.
  static constexpr float kGearHeadroom = 1.15f;

  float minEngineRPM = 800.0f;
  float maxEngineRPM = 7000.0f;
  float maxEngineTorque = 550.0f;  // N·m at the crank
  float maxEngineTorqueAtRPM = 4300.0f;
  float gearShiftUpRPM = 5800.0f;
  float gearShiftDownRPM = 3000.0f;
  int gearCount = 5;               // kept within 1..kMaxGears
  float gearShiftingTime = 0.2f;   // seconds of gas cut per shift
  // Share of the crank torque that drives the wheels: the losses of the gearbox, the tyres' rolling
  // and the air, which the car does not model apart. Tuned so that the game's engine figures give
  // road-car sprints (0-100 km/h in 6 to 12 s).
  float driveShare = 0.28f;

  // What one step hands back: torque at the driven wheels summed (N·m, along the direction of
  // travel) and the engine's drag on them with the throttle closed (N·m, positive).
  struct Output {
    float driveTorque = 0.0f;
    float engineBrakeTorque = 0.0f;
  };

  void RebuildTorqueCurve();
  // Ratios for wheels of `wheelRadius` m so that the last gear reaches the red line a little above
  // `topSpeedKmh`.
  void RebuildGears(float topSpeedKmh, float wheelRadius);

  // Crank torque at `rpm`: from 55 % at idle it rises to the maximum at the peak RPM and falls to
  // 65 % at the red line; beyond the red line it stays there.
  float TorqueAt(float rpm) const;
  // Engine turns per wheel turn in `gear` (reverse uses the first gear).
  float GearRatio(int gear) const;

  // One physics step of `dt` s: `throttle` and `clutch` 0..1, `wheelRPM` the driven wheels' turning
  // speed along the direction of travel.
  Output Step(float throttle, float clutch, float wheelRPM, float dt);

  bool engineRunning() const { return engineRunning_; }
  void StartEngine();
  void StopEngine();
  int currentGear() const { return gear_; }
  // 1 forward, -1 reverse. Changing it puts the box in first gear through a shift.
  int direction() const { return direction_; }
  void set_direction(int direction);
  bool changingGear() const { return shiftTimer_ > 0.0f; }
  // The gas is cut while shifting and while the engine is off.
  bool cutGas() const { return changingGear() || !engineRunning_; }
  bool neutral() const { return !engineRunning_ || clutch_ >= 0.99f; }
  float engineRPM() const { return rpm_; }
  // Back to first gear at idle, e.g. after a teleport.
  void ResetMotion();

 private:
  void BeginShift(int gear);

  float ratios_[kMaxGears] = {};
  float peakRPM_ = 4300.0f;
  bool engineRunning_ = true;
  int gear_ = 0;
  int direction_ = 1;
  float shiftTimer_ = 0.0f;
  float rpm_ = 800.0f;
  float clutch_ = 0.0f;
};

}  // namespace vehicle
