#pragma once
// The end of a jump mission as the jump end triggers run it: the car stops and waits, and after a
// delay of game time becomes Complete or Failed, unless the game reached an end state meanwhile
// (whoever moved it gives the result). A cancelled end gives the car back: Run with the control
// word it had before it stopped.
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class PlayerControllerBase;
namespace engine {
class MonoBehaviour;
}

class MissionEndRoutine {
 public:
  // Starts the end on `owner`, cancelling the one pending.
  void Start(engine::MonoBehaviour& owner, PlayerControllerBase& driver, float delaySeconds, bool completed);
  // Stops the pending end, when there is one, and gives the car back.
  void Cancel(engine::MonoBehaviour& owner);
  bool pending() const { return static_cast<bool>(routine_); }

  // True in WaitComplete, WaitGameOver, Complete and GameOver.
  static bool GameEnded();

 private:
  engine::Routine Wait(float delaySeconds, bool completed);

  engine::Coroutine routine_;
  engine::Ref<PlayerControllerBase> driver_;
  int controlWord_ = 0;
};
