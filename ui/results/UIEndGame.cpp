/*
 * Reacts to app state changes and chains the end panels through callbacks: revive or not, then
 * this screen, then the reward panel, then the result. The callbacks may fire long after the
 * player has moved on, so display_ is raised on entering and on leaving a result, and a step that
 * captured an older number gives up. Delayed ad requests carry displayTag() as well, which lets
 * leaving cancel those still waiting. Each callback holds a Ref to the screen and tests it before
 * use, as the object may be destroyed meanwhile.
 */
#include "ui/results/UIEndGame.hpp"

#include <memory>
#include <utility>

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/EnumNames.hpp"
#include "data/GameConfig.hpp"
#include "data/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "services/SoundManager.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/results/ObjectActive.hpp"
#include "ui/results/EndScreenAds.hpp"
#include "ui/results/ShowSettled.hpp"
#include "ui/results/UIResult.hpp"
#include "ui/revive/UIRevice.hpp"
#include "ui/results/UIReward.hpp"

namespace {

struct Statics {
  engine::Ref<UIEndGame> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

bool IsResultState(GameState state) { return state == GameState::Complete || state == GameState::GameOver; }

// The count is 1 during the first play's result; without user data this is false and the reward
// panel may show.
bool FirstPlay() {
  const UserData* user = DataManager::UserData();
  return user && user->totalPlay() == 1;
}

constexpr float kFireworkStep = 0.25f;  // s of game time; a firework every 1 to 7 steps
constexpr float kFireworkMaxDistance = 500.0f;
constexpr float kFireworkMinDistance = 1.0f;

}  // namespace

UIEndGame* UIEndGame::instance() { return statics().instance.get(); }

void UIEndGame::Hide() {
  if (UIEndGame* self = instance())
    if (UIAnim* a = self->anim.get()) a->Hide();
}

void UIEndGame::Awake() {
  // The latest screen to awake takes over as the instance.
  statics().instance = this;
  if (!anim) anim = GetComponent<UIAnim>();
  SetObjectActive(uiRevice, true);
  SetObjectActive(uiResult, true);
  SetObjectActive(uiReward, true);
  GameStateManager::OnGameStateChanged().Add(this, &UIEndGame::OnGameStateChanged);
}

void UIEndGame::OnDestroy() {
  // Subscription and delayed calls are dropped here so that neither reaches a destroyed screen.
  GameStateManager::OnGameStateChanged().Remove(this, &UIEndGame::OnGameStateChanged);
  engine::Tweens::Kill(displayTag());
  // Cleared only by its holder, so destroying an older screen leaves a newer instance in place.
  if (statics().instance == this) statics().instance.reset();
}

std::int64_t UIEndGame::displayTag() const { return gameObject()->GetInstanceID(); }

void UIEndGame::OnGameStateChanged(GameState current, GameState last, const GameStateData& data) {
  if (!IsResultState(current)) {
    // Changes between two ordinary states stop here; otherwise each of them would hide the screen
    // and ask for an ad.
    if (!inResult_ && !IsResultState(last)) return;
    inResult_ = false;
    // Raising the number and killing the old requests must come before the new request: it
    // captures display_ and uses the same tag, so a later Kill would cancel it too.
    ++display_;
    engine::Tweens::Kill(displayTag());
    HideMRec();
    ShowInterstitial(kHideItem, kHideInterstitialDelay, false, {});
    if (UIAnim* a = anim.get()) a->Hide();
    return;
  }
  SetObjectActive(uiResult, false);
  SetObjectActive(uiReward, false);
  if (const auto* record = data.As<GameplayController::MissionResultData>()) {
    // Kept as a copy, because ShowResult reads it several callbacks later.
    result_ = *record;
  } else {
    engine::Debug::LogWarning("UIEndGame: " + ToString(current) + " without a mission result");
    result_ = {};
    // UIResult applies the rating only for a rank of 0 or more.
    result_.rank = -1;  // unranked: the rating stays as it is
  }
  if (result_.questTitle.empty()) result_.questTitle = kDefaultTitle;
  itemName_ = ToString(result_.questType);
  inResult_ = true;
  // If this result gets number 3, leaving makes it 4, and callbacks still holding 3 do nothing.
  const int display = ++display_;
  if (!anim) return;
  const engine::Ref<UIEndGame> self(this);
  const bool complete = current == GameState::Complete;
  auto showScreen = [self, display, complete] {
    UIEndGame* screen = self.get();
    // The revive popup may run this after the state has changed again, hence the check; the show's
    // end checks once more.
    if (!screen || screen->display_ != display) return;
    UIAnim* screenAnim = screen->anim.get();
    if (!screenAnim) return;
    ShowSettled(*screenAnim, {}, [self, display, complete] {
      if (!self || self->display_ != display) return;
      if (complete) self->OnShownComplete();
      else self->OnShownGameOver();
    });
  };
  // Success goes straight to the screen. On failure the popup owns the step and decides when it
  // runs.
  UIRevice* revive = uiRevice.get();
  if (!complete && revive)
    revive->Show(std::move(showScreen));
  else
    showScreen();
}

void UIEndGame::OnShownComplete() {
  StartCoroutine(Fireworks());
  ::GameConfig* config = DataManager::GameConfig();
  const engine::Ref<UIEndGame> self(this);
  // No display check is needed in this callback: ShowInterstitial compares the number before it
  // calls onDone.
  ShowInterstitial(itemName_, kInterstitialDelay, config && config->adInterOnComplete(), [self] {
    if (self) self->ShowMRec();
  });
  UIReward* panel = uiReward.get();
  // The result screen opens at once here; otherwise it waits until the reward panel runs its
  // callback.
  if (FirstPlay() || !panel) return ShowResult();
  const int display = display_;
  panel->Show(
      [self, display] {
        if (self && self->display_ == display) self->ShowResult();
      },
      processToReward);
}

void UIEndGame::OnShownGameOver() {
  const engine::Ref<UIEndGame> self(this);
  const int display = display_;
  // On failure the ad delay starts once the reward panel is done, while on success it starts as
  // soon as the screen is up.
  auto onHide = [self, display] {
    UIEndGame* screen = self.get();
    if (!screen || screen->display_ != display) return;
    screen->ShowInterstitial(screen->itemName_, kInterstitialDelay, false, [self] {
      if (self) self->ShowMRec();
    });
    screen->ShowResult();
  };
  // A lost mission passes 0 to the panel where a completed one passes processToReward, which is 1.
  if (UIReward* panel = uiReward.get()) panel->Show(onHide, 0);
  else onHide();
}

void UIEndGame::ShowResult() {
  UIResult* screen = uiResult.get();
  if (!screen) return;
  const engine::Ref<UIEndGame> self(this);
  const int display = display_;
  screen->Show(result_.questTitle, result_.rank, result_.reward, result_.bonus, [self, display] {
    if (self && self->display_ == display) self->ShowMRec();
  });
}

void UIEndGame::ShowInterstitial(const std::string& itemId, float delayCall, bool force, Action onDone) {
  const engine::Ref<UIEndGame> self(this);
  const int display = display_;
  engine::Tweens::DelayedCall(
      delayCall,
      [self, itemId, force, display, onDone = std::move(onDone)] {
        EndScreenAds* ads = Wiring<EndScreenAds>::Get();
        if (!self || !ads) return;
        // Shared flags, because the outcome callback can run more than once for one ad: each lets
        // its own step happen a single time.
        auto paid = std::make_shared<bool>(false);
        auto done = std::make_shared<bool>(false);
        ads->ShowInterstitial(
            [self, paid, done, display, onDone](EndScreenAds::Outcome outcome, bool rewardedFormat) {
              UIEndGame* screen = self.get();
              if (!screen) return;
              // Paying comes before the display check, so a rewarded ad that ends after the player
              // has left still pays.
              if (outcome == EndScreenAds::Outcome::Success && rewardedFormat && !*paid) {
                *paid = true;
                CurrencyManager::AddSoft(DataManager::SoftCurrencyByReward(), kForceAdReason, screen->transform(),
                                         nullptr, true);
              }
              // A late outcome of a display the player has left shows nothing.
              if (outcome == EndScreenAds::Outcome::Other || *done || screen->display_ != display) return;
              *done = true;
              if (onDone) onDone();
            },
            self->name(), itemId, force);
      },
      true)
      .SetId(displayTag());
}

void UIEndGame::ShowMRec() {
  EndScreenAds* ads = Wiring<EndScreenAds>::Get();
  if (!ads || !ads->MrecEnabled()) return;
  // The vertical offset changes sign with the banner's place: -24 when it is at the top, 24 when
  // it is at the bottom or absent.
  switch (ads->Banner()) {
    case EndScreenAds::BannerSpot::TopCenter: return ads->ShowMrecLeftCenter(kMrecOffsetX, -kMrecOffsetY);
    case EndScreenAds::BannerSpot::BottomCenter:
    case EndScreenAds::BannerSpot::None: return ads->ShowMrecLeftCenter(kMrecOffsetX, kMrecOffsetY);
    case EndScreenAds::BannerSpot::Elsewhere: return;
  }
}

void UIEndGame::HideMRec() {
  if (EndScreenAds* ads = Wiring<EndScreenAds>::Get()) ads->HideMrec();
}

engine::Routine UIEndGame::Fireworks() {
  for (;;) {
    // The upper bound is exclusive, so the wait runs from 0.25 s to 1.75 s; a draw of 3 waits 0.75
    // s.
    const float wait = static_cast<float>(engine::Random::Range(1, 8)) * kFireworkStep;
    co_await engine::WaitForSeconds{wait};
    if (engine::AudioClip* clip = soundFirework.get())
      SoundManager::PlayClip(clip, true, transform()->position() * wait, kFireworkMaxDistance, kFireworkMinDistance);
  }
}
