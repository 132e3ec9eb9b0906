#pragma once
// How far a car jumps from where a recording starts: a live toast shows the straight-line distance
// from the start point while the car flies. The recording ends when a wheel touches the ground
// after the car left it, or after 1.2 s of game time when the car never left the ground (it is then
// measured on the distance it drove). Shared by the jump ramps of the world.
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class PlayerControllerBase;
namespace engine {
class Sprite;
}

class JumpRecording {
 public:
  static constexpr float kTakeOffSeconds = 1.2f;

  // Measures into `*distance`, which must outlive the routine (a member of the routine's owner).
  static engine::Routine Record(engine::Ref<PlayerControllerBase> car, std::string toastID,
                                engine::Ref<engine::Sprite> icon, float* distance);
  // The result toast of a jump short of its target, e.g. 31.5/35M; the live toast ends.
  static void ShowShort(const std::string& toastID, engine::Sprite* icon, float distance, float target);
};
