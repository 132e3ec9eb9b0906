#pragma once
// The end screen of a mission. On the app states Complete and GameOver it shows itself with the
// mission's result: on success, fireworks, the item reward panel (not on the player's first play)
// and then the result screen; on failure the revive popup is offered first, and the result screen
// alone follows when the player declines (at once when no revive may be offered). An interstitial is asked for 2.5 s
// (real time) after the screen is up, forced on success when the configuration says so, and the
// medium rectangle follows its outcome and the result screen's show. Leaving the result state
// removes the rectangle, drops the pending interstitial and any late outcome of it, asks for one
// more interstitial 0.25 s later, and hides the screen.
//
// A result that arrives while the screen is still animating is shown all the same: the running
// animation ends at once first. A state without a mission result shows an untitled, unranked one.
// One instance (`instance`).
#include <functional>
#include <string>

#include "data/GameMode.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "framework/GameStateData.hpp"
#include "gameplay/GameplayController.hpp"

class UIAnim;
class UIResult;
class UIRevice;
class UIReward;
namespace engine {
class AudioClip;
}

class UIEndGame : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  static constexpr const char* kDefaultTitle = "QUEST RESULT";
  static constexpr const char* kHideItem = "on_hide";
  static constexpr const char* kForceAdReason = "result_complete_force_ad";
  static constexpr float kInterstitialDelay = 2.5f;
  static constexpr float kHideInterstitialDelay = 0.25f;
  static constexpr int kMrecOffsetX = 48;
  static constexpr int kMrecOffsetY = 24;

  engine::Ref<UIAnim> anim;  // its own object's animator when unset
  engine::Ref<UIRevice> uiRevice;  // offered on failure; none: the failure goes straight on
  engine::Ref<UIResult> uiResult;
  engine::Ref<UIReward> uiReward;
  engine::Ref<engine::AudioClip> soundFirework;

  static UIEndGame* instance();
  static void Hide();

  // After `delayCall` real seconds; `onDone` runs on a shown, closed or unavailable ad.
  void ShowInterstitial(const std::string& itemId, float delayCall, bool force, Action onDone);
  void ShowMRec();
  void HideMRec();

  const GameplayController::MissionResultData& result() const { return result_; }
  const std::string& itemName() const { return itemName_; }
  static constexpr int processToReward = 1;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void OnShownComplete();
  void OnShownGameOver();
  void ShowResult();
  engine::Routine Fireworks();
  // Tags the delayed requests and outcomes of one display, so leaving the result state drops them.
  std::int64_t displayTag() const;

  GameplayController::MissionResultData result_;
  std::string itemName_;
  int display_ = 0;
  bool inResult_ = false;
};
