#pragma once
// The lamps a driver switches: head lights (low and high beam) and the indicators. The car only keeps
// their state; brake and reverse lamps follow the brake input and the direction of travel.
namespace vehicle {

enum class IndicatorState { Off = 0, Right = 1, Left = 2, All = 3 };

struct CarLights {
  bool lowBeamHeadLightsOn = false;
  bool highBeamHeadLightsOn = false;
  IndicatorState indicators = IndicatorState::Off;
};

}  // namespace vehicle
