#pragma once
// A trigger volume that judges a mission when the player's car reaches it: in app-wide Play, a car
// collider tagged "Player" whose body carries a driver that is not a bot starts a check. With
// `mustInside` the car's box must first lie wholly inside the volume's box. The check waits
// `timeDetect` seconds of game time and raises `onComplete` when the game is still in Play; the
// same collider leaving cancels it. The kinds (TriggerWaitComplete, TriggerWaitGameOver,
// TriggerCheckingResult) run the base check to its end, then move the game on.
#include <string>

#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Collider;
}

class TriggerGameState : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPlayerTag = "Player";

  engine::Ref<engine::Collider> detecter;  // the object's own collider
  float timeDetect = 0.0f;                 // s of game time from detection to `onComplete`
  bool mustInside = false;                 // the car must be wholly inside to start a check
  bool isChecking = false;                 // a check is running
  engine::EventSlot<> onComplete;
  engine::Ref<engine::Collider> lastDetector;  // the collider that started the running check

  // `detecter` becomes the object's own collider, switched to a trigger, with no check running.
  // Start does it when `detecter` is still empty.
  void Setup();
  // The check that a detection starts; the kinds run this base check to its end first.
  virtual engine::Routine IECheck();

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 protected:
  // True in app-wide Play.
  static bool IsPlaying();

 private:
  // Starts a check for `other` when it is the player's car in Play.
  void Detector(engine::Collider* other);
};
