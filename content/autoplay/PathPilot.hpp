#pragma once
// Steers the player's car along a path of ground points as a player would with the touch controls:
// toward the next point not yet reached, holding a speed, and on `stop` braking to rest at the end.
// It writes the vehicle's input record, so the car moves through the real physics.
#include <cstddef>
#include <vector>

#include "engine/math/Vector.hpp"

class PlayerControllerBase;

namespace autoplay {

class PathPilot {
 public:
  PathPilot(std::vector<engine::Vector3> path, float speedKmh, bool stop)
      : path_(std::move(path)), speedKmh_(speedKmh), stop_(stop) {}

  // This frame's touches; true once the car has passed the last point (and, on `stop`, stands).
  bool Drive(const PlayerControllerBase& car);

 private:
  static constexpr float kReach = 6.0f;      // m: a point this near counts as reached
  static constexpr float kStopReach = 0.5f;  // m: how near the end the car stops on `stop`
  static constexpr float kStopDecel = 6.0f;  // m/s²

  std::vector<engine::Vector3> path_;
  float speedKmh_;
  bool stop_;
  std::size_t next_ = 0;
};

// Lets go of every control of the input record.
void ReleaseControls();

}  // namespace autoplay
