#pragma once
// The driving aids of a car: their switches and strengths, which a driving behaviour presets and the
// driver may change, and what each did in the last physics step.
//
//   ABS             eases the brake of a wheel that would lock, to what its tyre carries.
//   ESP             brakes single wheels against a spin (oversteer) or a push wide (understeer) and
//                   eases the throttle meanwhile.
//   TCS             eases the drive of a wheel that would spin, to what its tyre carries.
//   steering helper turns the car's path toward its heading (linear strength) and its turning rate
//                   toward what the steering asks (angular strength).
//   traction helper gives the rear tyres extra grip while they slide sideways.
//
// The understeer and oversteer flags read the car's behaviour whether ESP is on or not.
namespace vehicle {

struct DrivingAids {
  bool ABS = true;
  bool ESP = true;
  bool TCS = true;
  bool steeringHelper = true;
  bool tractionHelper = true;
  float steeringHelperLinearStrength = 0.1f;   // 0..1
  float steeringHelperAngularStrength = 0.1f;  // 0..1
  float tractionHelperStrength = 0.1f;         // 0..1

  bool ABSActing = false;
  bool ESPActing = false;
  bool TCSActing = false;
  bool steeringHelperActing = false;
  bool tractionHelperActing = false;
  bool understeer = false;
  bool oversteer = false;
};

}  // namespace vehicle
