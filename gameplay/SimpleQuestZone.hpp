#pragma once
// A leveled world challenge (a jump ramp, a speed camera): a list of targets offered one after
// another. Each success pays a reward of the reward table and, once the zone shows again, moves it
// to its next target; the level to offer is kept in the settings store under the zone's `id`.
// After a try the zone hides for `delayAccept` seconds of game time (longer while the game is
// paused). The racing manager shows and hides these with the quest zones; a zone switched on
// again while hidden starts its hidden period afresh, so it never stays off.
#include <string>
#include <vector>

#include "data/GameMode.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class PlayerControllerBase;
namespace engine {
class Collider;
class GameObject;
class Sprite;
}  // namespace engine

struct SimpleQuest {
  float target = 0.0f;   // m for a jump, km/h for a speed camera
  std::string rewardID;  // key into the reward table
};

class SimpleQuestZone : public engine::MonoBehaviour {
 public:
  static constexpr float kRewardMultiplier = 3.0f;  // offered for a video in the reward popup
  static constexpr int kRewardAutoAccept = 5;       // s before that video starts by itself

  GameMode questType = GameMode::JumpDistance;
  std::string id;  // the settings-store key of this zone's level
  int currentLevel = 0;
  SimpleQuest currentQuest;
  std::vector<SimpleQuest> raceQuests;  // the levels in order
  engine::Ref<engine::GameObject> render;
  bool isReview = false;  // a success waits to advance the level
  std::vector<engine::Ref<engine::GameObject>> childs;
  float delayAccept = 10.0f;  // s hidden after a try
  engine::Ref<engine::Sprite> icon;

  // Reads the stored level (modulo the number of levels) into `currentQuest`.
  virtual void GetCurrentQuest();
  // After a success: stores the next level, reads it and shows the zone.
  void RenewQuest();
  void Show(bool show) { ShowChilds(show); }
  void ShowChilds(bool show);
  // Waits `delayAccept` s and then while the game is paused; then shows the zone and renews it.
  engine::Routine DelayShowChilds();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Starts the hidden period and remembers it.
  void HideForAWhile();
  // The reward popup of a success, with the reward of the level's reward id; after the screen flash
  // when `flashFirst`.
  void OfferReward(float value, const std::string& unit, bool flashFirst = false);
  bool hidden() const { return hidden_; }

 private:
  engine::Coroutine reappearance_;
  engine::Ref<engine::Collider> collider_;
  bool hidden_ = false;   // the children are off until the hidden period ends
  bool started_ = false;  // the start step ran
};
