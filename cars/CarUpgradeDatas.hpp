#pragma once
// Maps a vehicle's catalogue stats (star count and the four upgrade tracks' current values) onto the
// package's car: top speed, engine curve and gears, brakes, downforce and nitro.
namespace vehicle {
class CarController;
}

class CarUpgradeDatas {
 public:
  // Rebuilds the car's engine curve and gears from the stats. The nitro maximum grows by `nitro` on
  // every call, so a car takes its stats once. `NoSAmount` is accepted and not used.
  static void SetCarStats(vehicle::CarController& car, int star, float topSpeed, float acceleration, float hanlding,
                          float nitro, int NoSAmount);
};
