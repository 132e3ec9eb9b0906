#pragma once
// The reward popup of a world challenge (a jump, a speed capture, a drift streak, a mini mission, a
// police escape): the achieved value, the plain reward, the reward multiplied for a rewarded video,
// and a count-down on real time after which that video starts by itself. One instance
// (`instance`).
//
// Rewards queue while one is displayed; the next is displayed 2 s after a hide. Each display has
// its own count-down, started when it is displayed, and is settled once: the plain reward or one
// successful video pays, a later press or a late ad report pays nothing. Leaving play discards the
// queue and the reward on display unpaid. While the popup is open during play the game is slowed
// (PopupSlowdown).
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "data/GameMode.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "framework/GameStateData.hpp"
#include "ui/framework/PopupSlowdown.hpp"
#include "ui/framework/UIAnimTypes.hpp"

class UIAnim;
namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class TextLabel;
}  // namespace engine::ui

class UIMissionReward : public engine::MonoBehaviour {
 public:
  struct Reward {
    GameMode type = GameMode::Time;
    float questValue = 0.0f;
    float targetValue = 0.0f;  // 0 or less: no target shown
    std::int32_t reward = 0;   // plain soft currency
    float multiReward = 0.0f;  // the multiplier offered for a video
    std::string unit;          // appended to the values, e.g. "M", "KMH"
  };

  static constexpr const char* autoAcceptString = "Video staring in in {0} seconds for X{1} reward ";
  static constexpr const char* kAdsBreaking = "ADS BREAKING!";
  static constexpr float kNextRewardSeconds = 2.0f;

  // Designer references and values.
  std::string descriptionPrefix = "Congratulations on completing the mission ";
  engine::Ref<engine::ui::TextLabel> textTitle;
  engine::Ref<engine::ui::TextLabel> textReward;
  engine::Ref<engine::ui::TextLabel> textMultiReward;
  engine::Ref<engine::ui::TextLabel> textAutoAccept;
  engine::Ref<engine::ui::Button> normalRewardBtn;
  engine::Ref<engine::ui::Button> scaleRewardBtn;
  engine::Ref<engine::ui::Image> icon;
  std::vector<engine::Ref<engine::Sprite>> icons;

  engine::Ref<UIAnim> anim;  // its own object's animator when unset
  int autoAcceptTime = 5;    // s, the count-down of the latest request

  static UIMissionReward* instance();
  // From the display of a reward until a hide finds the queue empty.
  static bool isShow();
  // Queues a reward (dropped while a mission offer is up) and displays it when nothing is displayed.
  static void Show(GameMode type, float questValue, float targetValue, std::int32_t reward, const std::string& targetUnit,
                   float multiReward, int autoAcceptTime);
  // The multiplier raised so that the video is worth at least 1.5 × `rewardByAd`; unchanged for a
  // reward of 0 or less.
  static float MultiplierFor(std::int32_t reward, float multiReward, std::int32_t rewardByAd);

  const Reward& rewardData() const { return rewardData_; }
  std::size_t queued() const { return rewards_.size(); }

  void ShowReward();
  void Hide();
  void GetNormalReward();
  // `action` is "click" from the button, "auto" from the count-down.
  void GetMultiReward(const std::string& action);

  void Awake() override;
  void OnDestroy() override;

 private:
  std::int64_t tag() const;
  void StartCountdown();
  // True once for the reward on display: the caller pays it.
  bool Settle(int display);
  void OnAnimStatusChanged(UIAnimStatus status);
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);

  std::deque<Reward> rewards_;
  Reward rewardData_;
  int display_ = 0;       // counts displays, so a late ad report knows whether its reward is still up
  bool settled_ = true;   // the reward on display was paid or discarded
  PopupSlowdown slowdown_;
};
