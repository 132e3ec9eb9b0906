#pragma once
// Drives the player's car along the city's streets toward a goal as a player would with the touch
// controls: it follows the corners of a road path (planned again every quarter second), slows for
// turns and writes the vehicle's input record, so the car moves through the real physics. Pinned
// against a wall or another car it backs out as a player would.
#include <vector>

#include "engine/math/Vector.hpp"

class PlayerControllerBase;
namespace vehicle {
class CarController;
struct CarInputs;
}  // namespace vehicle

namespace autoplay {

class StreetDriver {
 public:
  // One frame toward `goal` at up to `topSpeedKmh`.
  void DriveToward(const PlayerControllerBase& car, engine::Vector3 goal, float topSpeedKmh);
  // The next frame plans the path afresh.
  void Replan() { corners_.clear(); frame_ = 0; }

 private:
  // Brake to a stand to put the gear in reverse, back up steering the other way, then brake into
  // forward again; true while the manoeuvre holds the controls.
  bool BackOut(const vehicle::CarController& car, float speed, vehicle::CarInputs& touch);

  static constexpr int kReplanFrames = 15;
  static constexpr int kStuckFrames = 90;    // at a crawl this long counts as pinned
  static constexpr int kReverseFrames = 90;  // how long it backs up
  int stuckFrames_ = 0;
  int reverseFrames_ = 0;
  int frame_ = 0;
  std::vector<engine::Vector3> corners_;
};

}  // namespace autoplay
