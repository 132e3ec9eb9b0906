#pragma once
// The base of the streak challenges on the player's car slot (the object with Player): a statistic
// of the current car (air time, drift distance) is a streak while it stays above 0. Once it passes
// the kind's minimum, a live toast shows it with the reward so far; when it falls back to 0 the
// reward is paid in soft currency, or, from the bonus threshold of the mode's current mini mission
// on, that mission is completed and its reward popup offered.
//
// Every car change builds a new streak record on the new car's statistics (a streak in progress is
// lost), and a streak counts only while the car is in Run: one cut short by leaving Run starts over.
#include <optional>
#include <string>

#include "cars/PlayerControllerBase.hpp"
#include "data/GameMode.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class MiniMission;
namespace engine {
class Sprite;
}

class StatisticsQuestComponent : public engine::MonoBehaviour {
 public:
  using PlayerState = PlayerControllerBase::PlayerState;

  class StatistisQuest {
   public:
    static constexpr float kRewardMultiplier = 3.0f;  // offered for a video in the reward popup
    static constexpr int kRewardAutoAccept = 5;       // s before that video starts by itself
    static constexpr float kToastLife = 0.5f;

    StatistisQuest(GameMode type, std::string titleStr, std::string statisticStr, std::string unitStr, float minValue,
                   float scareReward, std::string numberFormat);

    GameMode type;
    std::string titleStr;
    std::string statisticStr;
    std::string unitStr;
    bool startCount = false;  // the streak passed its minimum
    float lastValue = 0.0f;   // the statistic's previous value
    float scareReward;        // soft currency per unit
    float minValue;           // a streak counts once its value exceeds this
    std::string numberFormat;
    std::string rewardFormat = "F0";
    engine::Ref<engine::Sprite> icon;
    float minRewardToShowBonus = 100.0f;  // from the current mini mission once one is found

    // The current mini mission of `type`, or none.
    MiniMission* current() const;
    // The listener body: `value` is the statistic's new value, 0 at the end of a streak.
    void Update(bool isRun, float value);
    void SetCurrentMission();
    // Forgets a streak in progress.
    void Reset();

   private:
    void Pay();
    std::optional<std::string> currentId_;
  };

  engine::Ref<engine::Sprite> icon;  // shown in the toast
  bool isRun = false;                // the car's driver is in Run
  engine::Ref<PlayerControllerBase> controller;
  std::optional<StatistisQuest> quest;

  void OnCarChanged(PlayerControllerBase* driver);
  // The kind builds its quest and listens to its statistic (Listen).
  virtual void InitQuest() {}
  void OnPlayerOnStateChanged(PlayerState last, PlayerState current);

  void Awake() override;

 protected:
  // The quest built, given the icon, and fed by `statisticId` of the current car.
  void Listen(int statisticId, StatistisQuest built);
  // The current car while it is in Run and has its body, else none.
  PlayerControllerBase* RunningCar() const;

 private:
  int statisticId_ = -1;
};
