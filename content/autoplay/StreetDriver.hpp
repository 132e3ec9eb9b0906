#pragma once
// Drives the player's car along the city's streets toward a goal as a player would with the touch
// controls: it follows the corners of a road path (planned again every quarter second), slows for
// turns and writes the vehicle's input record, so the car moves through the real physics.
#include <vector>

#include "engine/math/Vector.hpp"

class PlayerControllerBase;

namespace autoplay {

class StreetDriver {
 public:
  // One frame toward `goal` at up to `topSpeedKmh`.
  void DriveToward(const PlayerControllerBase& car, engine::Vector3 goal, float topSpeedKmh);
  // The next frame plans the path afresh.
  void Replan() { corners_.clear(); frame_ = 0; }

 private:
  static constexpr int kReplanFrames = 15;
  int frame_ = 0;
  std::vector<engine::Vector3> corners_;
};

}  // namespace autoplay
