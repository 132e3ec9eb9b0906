/*
 * Fills and drives the result screen, and pays its reward once per display. Show works out the
 * amounts, raises display_ and clears settled_; when the animator starts showing, ResultRoutine
 * applies the rating, writes the texts and brings in the buttons step by step. A button then ends
 * the display through Pay, which sets settled_, so whichever comes first of the plain reward, the
 * free multiple and the video multiple shuts out the others. Going home settles without paying.
 */
#include "ui/results/UIResult.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/UserData.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/WidgetTweens.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/results/ObjectActive.hpp"
#include "ui/missions/RewardedVideo.hpp"
#include "ui/results/ResultReward.hpp"
#include "ui/results/ShowSettled.hpp"

namespace {

struct Statics {
  engine::Ref<UIResult> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

void SetText(const engine::Ref<engine::ui::TextLabel>& label, const std::string& text) {
  if (engine::ui::TextLabel* l = label.get()) l->set_text(text);
}

// Without user data the count is 0, which makes the reward scale 1 and skips the first-play offer.
std::int64_t TotalPlay() {
  const UserData* user = DataManager::UserData();
  return user ? user->totalPlay() : 0;
}

// How a place moves the rating.
struct RankRating {
  bool win;
  float levelPoint;
};

// Ranks count from 0, and just the first place is a win. Unranked results never get here, since
// ResultRoutine filters out negative ranks.
RankRating RatingOf(std::int32_t rank) {
  switch (rank) {
    case 0: return {true, 0.5f};
    case 1: return {false, 0.25f};
    case 2: return {false, 0.125f};
    default: return {false, -0.25f};
  }
}

}  // namespace

UIResult* UIResult::instance() { return statics().instance.get(); }

float UIResult::buttonNothanksDelayShow() {
  ::GameConfig* config = DataManager::GameConfig();
  // The seconds before the plain button appears; 2 without a configuration.
  return config ? static_cast<float>(config->reviceNoThankCountDown()) : 2.0f;
}

void UIResult::Awake() {
  // The first screen to awake stays the instance; a second one does not replace it.
  if (!statics().instance) statics().instance = this;
  UIResultBase::Awake();
}

void UIResult::OnDestroy() {
  if (statics().instance == this) statics().instance.reset();
}

void UIResult::BindButtons() {
  UIResultBase::BindButtons();
  if (engine::ui::Button* b = buttonNoScale.get()) b->onClick.Bind([this] { Next(); }, this);
  if (engine::ui::Button* b = buttonScaleRewardByAds.get())
    b->onClick.Bind([this, b] { ScaleEarned(totalRewardScaledValue, scaleRewardValue, b->transform()); }, this);
  if (engine::ui::Button* b = buttonScaleRewardFTUE.get()) b->onClick.Bind(this, &UIResult::ScaleFree);
}

void UIResult::InitResult() {
  UIResultBase::InitResult();
  // The badge starts transparent and at double size; ShowBadge fades it in while shrinking it to
  // normal size.
  if (engine::ui::Image* badge = playerRankImage.get()) {
    engine::Color c = badge->color();
    c.a = 0.0f;
    badge->set_color(c);
    badge->transform()->set_localScale({2.0f, 2.0f, 2.0f});
  }
}

void UIResult::Show(const std::string& title, std::int32_t rank, std::int32_t reward, std::int32_t bonus,
                    Action onShowDone) {
  InitResult();
  SetText(levelName, engine::text::ToUpperInvariant(title));
  playerRank = rank;
  ::GameConfig* config = DataManager::GameConfig();
  // Just the two parts are kept from this; ResultRoutine adds them up again, so both Show
  // overloads get their totals in the same place.
  const ResultReward values =
      ResultReward::Of(reward, bonus, TotalPlay(), config ? config->rewardLevelScale() : 0.0f, scaleRewardValue);
  levelRewardValue = values.level;
  bounusRewardValue = values.bonus;
  // A new number cuts off videos started for the previous display, and clearing settled_ allows
  // one new payment. Both happen before the animator check, so they hold even when nothing can be
  // shown.
  ++display_;
  settled_ = false;
  const engine::Ref<UIResult> self(this);
  UIAnim* a = anim.get();
  if (!a) return;
  // The routine begins with the show, not after it, so the texts are set while the panel is still
  // coming in.
  if (!ShowSettled(*a, [self] { if (self) self->StartCoroutine(self->ResultRoutine()); }, std::move(onShowDone)))
    engine::Debug::LogWarning(name() + ": the result screen could not open");
}

void UIResult::Show(Action onShowStart, Action) {
  InitResult();
  ++display_;
  settled_ = false;
  const engine::Ref<UIResult> self(this);
  UIResultBase::Show(
      [self, start = std::move(onShowStart)] {
        // The routine starts ahead of the caller's callback and runs to its first wait, so the
        // texts and totals are already set there.
        if (self) self->StartCoroutine(self->ResultRoutine());
        if (start) start();
      },
      {});
}

// Runs once per started ResultRoutine and changes stored streaks, so starting the routine twice
// for one result would count it twice.
void UIResult::ApplyRating() {
  UserData* user = DataManager::UserData();
  if (!user) return;
  const RankRating rating = RatingOf(playerRank);
  if (rating.win) {
    user->set_winStreak(user->winStreak() + 1);
    user->set_loseStreak(0);
  } else {
    user->set_loseStreak(user->loseStreak() + 1);
    if (playerRank == 1) user->set_winStreak(0);
  }
  // The points never drop below zero: 0.125 with a change of -0.25 gives 0, not -0.125.
  user->set_levelPoint(std::max(0.0f, user->levelPoint() + rating.levelPoint));
  user->SetLevelPoint();
  // From the second loss in a row the vehicle catalogue is asked for a suggestion; a win resets
  // the count.
  if (user->loseStreak() > 1)
    if (::VehicleDatas* vehicles = DataManager::VehicleDatas()) vehicles->SetSuggestionUnlock();
}

void UIResult::ShowBadge() {
  engine::ui::Image* badge = playerRankImage.get();
  if (!badge) return;
  if (!rankSprites.empty()) {
    const std::size_t last = rankSprites.size() - 1;
    // Both ends are clamped: with 3 sprites, rank 5 takes the last and rank -1 the first. The
    // lower clamp must precede the cast, which would turn -1 into a huge number.
    badge->set_sprite(rankSprites[std::min<std::size_t>(static_cast<std::size_t>(std::max(0, playerRank)), last)].get());
  }
  // The tweens ignore the time scale, so the badge still appears while the game is paused.
  engine::ui::DOFade(badge, 1.0f, kBadgeSeconds).SetUpdate(engine::UpdateType::Normal, true);
  engine::DOScale(badge->transform(), 1.0f, kBadgeSeconds).SetUpdate(engine::UpdateType::Normal, true);
}

engine::Routine UIResult::ResultRoutine() {
  if (playerRank >= 0) ApplyRating();
  ShowBadge();
  // Places 0 to 2 show the winning objects, though the rating counts 1 and 2 as losses. An
  // unranked result shows the losing ones.
  const bool goodPlace = playerRank >= 0 && playerRank <= 2;
  SetActive(winObjs, goodPlace);
  SetActive(loseObjs, !goodPlace);
  // With level 150, bonus 15 and a multiplier of 3, the plain button is worth 165 and the scaled
  // ones 495.
  const ResultReward sums = ResultReward::Totals(levelRewardValue, bounusRewardValue, scaleRewardValue);
  totalRewardValue = sums.total;
  totalRewardScaledValue = sums.scaled;
  SetText(levelReward, std::to_string(levelRewardValue));
  SetText(bounusReward, std::to_string(bounusRewardValue));
  SetText(totalReward, std::to_string(totalRewardValue));
  SetText(scaleReward, "X" + std::to_string(scaleRewardValue));
  SetText(totalRewardScaledByAds, std::to_string(totalRewardScaledValue));
  SetText(totalRewardScaledFTUE, std::to_string(totalRewardScaledValue));
  // The offers stay hidden through the first wait, so the player sees the sums before choosing.
  SetObjectActive(buttonScaleRewardFTUE, false);
  SetObjectActive(buttonScaleRewardByAds, false);
  SetObjectActive(buttonNoScale, false);
  co_await engine::WaitForSecondsRealtime{kOfferSeconds};

  // The first play is offered the free multiple alone; returning here leaves the video and plain
  // buttons hidden.
  if (TotalPlay() == 1) {
    SetObjectActive(buttonScaleRewardFTUE, true);
    co_return;
  }
  const GameState state = GameStateManager::CurrentState();
  SetObjectActive(buttonScaleRewardByAds, state != GameState::GameOver);
  SetObjectActive(buttonRestart, state == GameState::GameOver);
  // The plain button comes later than the video offer. With time stopped this wait is skipped and
  // it appears at once.
  if (engine::Time::timeScale() > 0.0f) co_await engine::WaitForSecondsRealtime{buttonNothanksDelayShow()};
  SetObjectActive(buttonNoScale, true);
  // The state is read again because it can change during the wait.
  SetObjectActive(buttonTryAgain, playerRank != 0 && GameStateManager::CurrentState() == GameState::Complete);
}

bool UIResult::Pay(std::int32_t value, const char* reason, engine::Transform* from) {
  if (settled_) return false;
  // Set before the currency is added, so a call coming back in meanwhile finds the reward already
  // settled.
  settled_ = true;
  // A value of 0 adds nothing yet still settles and returns true, so the caller moves on as usual.
  if (value > 0) CurrencyManager::AddSoft(value, reason, from, nullptr, from != nullptr);
  totalRewardValue = 0;
  return true;
}

void UIResult::ScaleEarned(std::int32_t value, std::int32_t scale, engine::Transform* from) {
  if (settled_) return;
  RewardedVideo* video = Wiring<RewardedVideo>::Get();
  if (!video) {
    engine::Debug::LogWarning("UIResult: no rewarded video to show");
    return;
  }
  const engine::Ref<UIResult> self(this);
  const engine::Ref<engine::Transform> origin(from);
  // settled_ alone would not stop a late video, as the next Show clears it; the number ties the
  // payment to the display that asked.
  const int display = display_;
  video->Show(
      [self, origin, display, value](RewardedVideo::Outcome outcome) {
        UIResult* screen = self.get();
        // A failed video leaves settled_ unset, so the plain reward can still be taken.
        if (outcome != RewardedVideo::Outcome::Success || !screen || screen->display_ != display) return;
        // The base step is called directly because the payment has been made here.
        if (screen->Pay(value, "on_complete_scale_reward", origin.get())) screen->UIResultBase::Next();
      },
      name(), "scale_" + std::to_string(scale));
}

void UIResult::ScaleFree() {
  engine::Transform* from = buttonScaleRewardFTUE ? buttonScaleRewardFTUE->transform() : nullptr;
  if (Pay(totalRewardScaledValue, "on_complete_ftue", from)) UIResultBase::Next();
}

void UIResult::Next() {
  // The result is ignored on purpose: a settled display pays nothing more but still moves on.
  Pay(totalRewardValue, "on_next", nullptr);
  UIResultBase::Next();
}

void UIResult::Restart() {
  // Restarting also hands out the plain reward first, if it has not been taken yet.
  Pay(totalRewardValue, "on_restart", nullptr);
  UIResultBase::Restart();
}

void UIResult::Home() {
  // Leaving for the garage takes nothing; a late video report then pays nothing either.
  settled_ = true;
  UIResultBase::Home();
}
