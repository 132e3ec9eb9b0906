#pragma once
// The mini-mission challenges on trigger volumes: a jump and a speed camera measured against the
// current mini mission of their mode, which counts its completions. Only the player's car in play
// tries them; after a try the zone hides for `delayShowAgain` seconds of game time (longer while
// the game is paused). A zone switched off while hidden comes back once switched on again.
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class MiniMission;
class PlayerControllerBase;
namespace engine {
class BoxCollider;
class GameObject;
class Sprite;
}  // namespace engine

class MiniMissionZone : public engine::MonoBehaviour {
 public:
  static constexpr float kRewardMultiplier = 3.0f;
  static constexpr int kRewardAutoAccept = 5;

  engine::Ref<engine::BoxCollider> collider;
  engine::Ref<engine::GameObject> renders;
  engine::Ref<engine::Sprite> icon;
  float delayShowAgain = 10.0f;  // s
  std::string tagPlayer = "Player";
  std::string toastID;

  void Show(bool show);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The player's car in play behind `other`, or none.
  PlayerControllerBase* PlayerOf(engine::Collider* other) const;
  // Completes the mission and offers its reward (its first payout, 100 without one), after the
  // screen flash when `flashFirst`.
  static void Complete(MiniMission& mission, float value, const std::string& unit, bool flashFirst = false);
  // Hides the zone until `delayShowAgain` s have passed.
  void HideForAWhile();
  engine::Routine ShowAgain();
  bool hidden_ = false;

 private:
  engine::Coroutine showAgain_;
};

class MiniMissionJumpDistance : public MiniMissionZone {
 public:
  MiniMission* jumpDistanceMission = nullptr;  // fetched anew at every entry
  bool isJumping = false;

  MiniMissionJumpDistance() { toastID = "JumpX"; }

  void Record(PlayerControllerBase* driver);

  void OnTriggerEnter(engine::Collider* other) override;
  void OnDisable() override;

 private:
  engine::Routine Recording(engine::Ref<PlayerControllerBase> car);
  float distance_ = 0.0f;
};

class MiniMissionSpeed : public MiniMissionZone {
 public:
  MiniMission* speedMission = nullptr;  // fetched anew at every entry

  MiniMissionSpeed() { toastID = "Speedcapture"; }

  void Capture(PlayerControllerBase* driver);

  void OnTriggerEnter(engine::Collider* other) override;
};
