#pragma once
// The result screen that closes every mission: the title, the rank badge, the level reward and the
// bonus scaled with the number of plays, their total and the tripled total, and the player's rating
// (the place moves the level point and the win and lose streaks; a losing streak makes the garage
// suggest new vehicles). 3 s after the show it offers the tripled total for a rewarded video on
// success, or a restart on failure; "no thanks" follows after the configured count-down. The first
// play gets the tripled total for free. The offers wait on real time, so a stopped game cannot hold
// the screen without a way out.
//
// Each display pays once: whichever way out comes first credits, with its own reason, and a late
// or repeated video report, or a second press, credits nothing. One instance (`instance`).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.hpp"
#include "ui/results/UIResultBase.hpp"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
}

class UIResult : public UIResultBase {
 public:
  static constexpr float kOfferSeconds = 3.0f;
  static constexpr float kBadgeSeconds = 0.5f;

  engine::Ref<engine::ui::Image> playerRankImage;
  std::vector<engine::Ref<engine::Sprite>> rankSprites;  // by place
  engine::Ref<engine::ui::TextLabel> levelReward;
  std::int32_t levelRewardValue = 0;
  engine::Ref<engine::ui::TextLabel> bounusReward;
  std::int32_t bounusRewardValue = 0;
  engine::Ref<engine::ui::TextLabel> totalReward;
  std::int32_t totalRewardValue = 0;
  std::int32_t scaleRewardValue = 3;
  engine::Ref<engine::ui::TextLabel> scaleReward;
  std::int32_t totalRewardScaledValue = 0;
  engine::Ref<engine::ui::Button> buttonScaleRewardByAds;
  engine::Ref<engine::ui::TextLabel> totalRewardScaledByAds;
  engine::Ref<engine::ui::Button> buttonScaleRewardFTUE;
  engine::Ref<engine::ui::TextLabel> totalRewardScaledFTUE;
  engine::Ref<engine::ui::Button> buttonNoScale;
  std::int32_t playerRank = -1;  // 0 the best

  static UIResult* instance();
  // Seconds before "no thanks": the configured count-down, 2 without a configuration.
  static float buttonNothanksDelayShow();

  virtual void Show(const std::string& title, std::int32_t rank, std::int32_t reward, std::int32_t bonus,
                    Action onShowDone);
  void Show(Action onShowStart, Action onShowDone) override;
  void InitResult() override;
  void Restart() override;
  void Home() override;
  void Next() override;
  // The tripling video: `value` credited on its success.
  void ScaleEarned(std::int32_t value, std::int32_t scale, engine::Transform* from);

  void Awake() override;
  void OnDestroy() override;

 protected:
  void BindButtons() override;

 private:
  engine::Routine ResultRoutine();
  void ApplyRating();
  void ShowBadge();
  // Credits the total once for this display; false when it was settled already.
  bool Pay(std::int32_t value, const char* reason, engine::Transform* from);
  void ScaleFree();

  int display_ = 0;      // counts displays, so a late video report knows its display is gone
  bool settled_ = true;  // the display's reward was credited
};
