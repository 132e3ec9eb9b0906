#pragma once
// The control restrictions of a car and its control flag word: -1 full control, 0 none, otherwise
// bit (setting - 1) for each allowed setting. The word is kept on the car controller and posted as
// CONTROLID; the touch controls follow it.
#include <initializer_list>
#include <span>

enum class CarControlSetting : int {
  Full = -1,
  None = 0,
  Gas = 1,
  Steering = 2,
  Nitro = 3,
  Brake = 4,
  HandBrake = 5,
  Shield = 6,
};

// -1 when any setting is Full, 0 for None or none listed, else the OR of the settings' bits.
int ControlFlag(std::span<const CarControlSetting> settings);
inline int ControlFlag(CarControlSetting setting) {
  return ControlFlag(std::span<const CarControlSetting>(&setting, 1));
}
inline int ControlFlag(std::initializer_list<CarControlSetting> settings) {
  return ControlFlag(std::span<const CarControlSetting>(settings.begin(), settings.size()));
}
