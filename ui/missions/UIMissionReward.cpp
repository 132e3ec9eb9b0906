/*
 * Queues mission rewards and shows them one at a time, each offering a multiplied amount for a
 * rewarded video or the plain amount without one. Show adds to the queue; ShowReward takes the
 * front entry, gives it a new display number and starts a countdown that requests the video by
 * itself at the end. Settle lets one payout through per display, so a late video report or a
 * second click adds nothing. Hide ends the display and, if entries remain, schedules the next. Any
 * state change to other than Play drops the queue.
 */
#include "ui/missions/UIMissionReward.hpp"

#include <utility>

#include "data/DataManager.hpp"
#include "data/EnumNames.hpp"
#include "data/GameConfig.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Random.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/text/CompositeFormat.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/GameplayController.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/missions/PopupInterstitial.hpp"
#include "ui/missions/RewardedVideo.hpp"
#include "ui/missions/UIRequestMission.hpp"

namespace {

struct Statics {
  engine::Ref<UIMissionReward> instance;
  bool isShow = false;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

void SetText(const engine::Ref<engine::ui::TextLabel>& label, std::string text) {
  if (engine::ui::TextLabel* l = label.get()) l->set_text(std::move(text));
}

}  // namespace

UIMissionReward* UIMissionReward::instance() { return statics().instance.get(); }
bool UIMissionReward::isShow() { return statics().isShow; }

void UIMissionReward::Awake() {
  statics().instance = this;
  statics().isShow = false;
  if (!anim) anim = GetComponent<UIAnim>();
  if (UIAnim* a = anim.get()) a->OnAnimStatusChanged.Add(this, &UIMissionReward::OnAnimStatusChanged);
  GameStateManager::OnGameStateChanged().Add(this, &UIMissionReward::OnGameStateChanged);
  if (engine::ui::Button* b = normalRewardBtn.get()) b->onClick.Bind(this, &UIMissionReward::GetNormalReward);
  if (engine::ui::Button* b = scaleRewardBtn.get()) b->onClick.Bind([this] { GetMultiReward("click"); }, this);
}

void UIMissionReward::OnDestroy() {
  if (UIAnim* a = anim.get()) a->OnAnimStatusChanged.Remove(this, &UIMissionReward::OnAnimStatusChanged);
  GameStateManager::OnGameStateChanged().Remove(this, &UIMissionReward::OnGameStateChanged);
  engine::Tweens::Kill(tag());
  slowdown_.Stop(name());
  // A newer popup may have taken the place since Awake; it must not be cleared by the old one.
  if (statics().instance == this) statics().instance.reset();
}

// The countdown and the pause before the next reward share this id, so one Kill stops both.
std::int64_t UIMissionReward::tag() const { return gameObject()->GetInstanceID(); }

// Raises the multiplier when the multiplied reward would be worth less than one ad. With a reward
// of 100 and 400 per ad, 3 gives 300, so it becomes 400 * 1.5 / 100 = 6; a multiplier of 4 reaches
// 400 and stays. The first test also keeps a zero reward out of the division.
float UIMissionReward::MultiplierFor(std::int32_t reward, float multiReward, std::int32_t rewardByAd) {
  if (reward <= 0) return multiReward;
  if (engine::Mathf::SaturateToInt(static_cast<float>(reward) * multiReward) >= rewardByAd) return multiReward;
  return static_cast<float>(engine::Mathf::SaturateToInt(static_cast<float>(rewardByAd) * 1.5f / static_cast<float>(reward)));
}

void UIMissionReward::Show(GameMode type, float questValue, float targetValue, std::int32_t reward,
                           const std::string& targetUnit, float multiReward, int autoAcceptTime) {
  UIMissionReward* self = instance();
  // A reward that arrives while the mission request is showing is dropped, not queued.
  if (!self || UIRequestMission::isShow()) return;
  self->autoAcceptTime = autoAcceptTime;
  ::GameConfig* config = DataManager::GameConfig();
  if (config) multiReward = MultiplierFor(reward, multiReward, config->rewardByAd());
  if (engine::ui::Image* image = self->icon.get())
    image->set_sprite(self->icons.empty()
                          ? nullptr
                          : self->icons[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(self->icons.size())))].get());
  self->rewards_.push_back({type, questValue, targetValue, reward, multiReward, targetUnit});
  // isShow stays true through the pause between two rewards as well, so a reward added then just
  // waits its turn.
  if (!statics().isShow) self->ShowReward();
}

void UIMissionReward::ShowReward() {
  if (rewards_.empty()) return;
  statics().isShow = true;
  rewardData_ = std::move(rewards_.front());
  rewards_.pop_front();
  // A new number makes video callbacks of earlier displays stale: they carry the old one and
  // compare it before acting.
  ++display_;
  settled_ = false;
  const Reward& r = rewardData_;
  using engine::text::ToString;
  // A target of zero or less leaves out the slash part: 5 of 10 reads 5/10, and 5 without a target
  // just 5.
  const std::string target = r.targetValue > 0.0f ? "/" + ToString(r.targetValue, "F0") : std::string();
  SetText(textTitle, engine::text::ToUpperInvariant(engine::text::Format("{0} {1} {2}{3}{4}", descriptionPrefix,
                                                                          ::ToString(r.type), ToString(r.questValue, "F0"),
                                                                          target, r.unit)));
  SetText(textReward, "REWARD: " + std::to_string(r.reward));
  SetText(textMultiReward, ToString(r.multiReward * static_cast<float>(r.reward), "#0"));
  if (UIAnim* a = anim.get()) a->Show();
  StartCountdown();
}

void UIMissionReward::StartCountdown() {
  const engine::Ref<UIMissionReward> self(this);
  const float multiplier = rewardData_.multiReward;
  // The shown number is the whole seconds left, rounded up, so each number stays up for a second.
  auto onValue = [self, multiplier](float left) {
    if (!self) return;
    const int seconds = engine::Mathf::CeilToInt(left);
    SetText(self->textAutoAccept,
            seconds > 0 ? engine::text::ToUpperInvariant(engine::text::Format(autoAcceptString, seconds, multiplier))
                        : std::string(kAdsBreaking));
  };
  // Without a waiting time there is no tween: the label goes straight to the ad text and the video
  // is requested within this call.
  if (autoAcceptTime <= 0) {
    onValue(0.0f);
    GetMultiReward("auto");
    return;
  }
  const float seconds = static_cast<float>(autoAcceptTime);
  onValue(seconds);
  // A wait of 5 runs the value from 5 to 0 over 5 seconds; the linear ease is what keeps it equal
  // to the seconds left.
  engine::Tweens::Float(seconds, 0.0f, seconds, onValue)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(engine::UpdateType::Normal, true)
      .SetId(tag())
      .OnComplete([self] {
        if (self) self->GetMultiReward("auto");
      });
}

// True for the first caller of the display on screen, false for later ones and for older displays.
// A caller must pay only on true.
bool UIMissionReward::Settle(int display) {
  if (settled_ || display != display_) return false;
  settled_ = true;
  return true;
}

// Requesting the video does not settle the display: until it succeeds, the player can try again or
// take the normal reward, and whichever settles first is paid.
void UIMissionReward::GetMultiReward(const std::string& action) {
  if (settled_) return;
  RewardedVideo* video = Wiring<RewardedVideo>::Get();
  if (!video) {
    engine::Debug::LogWarning("UIMissionReward: no rewarded video to show");
    return;
  }
  const engine::Ref<UIMissionReward> self(this);
  const int display = display_;
  video->Show(
      [self, display](RewardedVideo::Outcome outcome) {
        UIMissionReward* popup = self.get();
        // A report for an earlier display is dropped whole, messages included, since the label now
        // belongs to another reward.
        if (!popup || display != popup->display_) return;
        switch (outcome) {
          case RewardedVideo::Outcome::Success: {
            if (!popup->Settle(display)) return;
            // Copied before Hide, so the amount does not depend on what closing the popup does to
            // the current entry.
            const Reward paid = popup->rewardData_;
            popup->Hide();
            GameplayController::AddSoft(engine::Mathf::SaturateToInt(paid.multiReward * static_cast<float>(paid.reward)));
            break;
          }
          case RewardedVideo::Outcome::NoInternet:
            SetText(popup->textAutoAccept, "No internet connection!");
            break;
          case RewardedVideo::Outcome::NotAvailable:
            SetText(popup->textAutoAccept, "Not avaiable, try again!");
            break;
          case RewardedVideo::Outcome::Other:
            break;
        }
      },
      name(), action + "_" + ::ToString(rewardData_.type));
}

void UIMissionReward::GetNormalReward() {
  // Settled before paying: a video still running for this display then finds it settled and pays
  // nothing.
  if (!Settle(display_)) return;
  const std::int32_t reward = rewardData_.reward;
  Hide();
  GameplayController::AddSoft(reward);
  RequestPopupInterstitial(name(), "no_thanks", "on_mission_force_ad", transform());
}

void UIMissionReward::Hide() {
  // Has to come before the delayed call below, which carries the same id and would be cancelled by
  // a later Kill.
  engine::Tweens::Kill(tag());
  // Also closes a display that ends without a payout, as on a state change, to reports that come
  // in afterwards.
  settled_ = true;
  if (UIAnim* a = anim.get()) a->Hide();
  if (rewards_.empty()) {
    statics().isShow = false;
    return;
  }
  const engine::Ref<UIMissionReward> self(this);
  engine::Tweens::DelayedCall(kNextRewardSeconds, [self] {
    if (self) self->ShowReward();
  }).SetId(tag());
}

void UIMissionReward::OnAnimStatusChanged(UIAnimStatus status) { slowdown_.OnAnimStatusChanged(status, name()); }

void UIMissionReward::OnGameStateChanged(GameState current, GameState, const GameStateData&) {
  slowdown_.OnGameStateChanged(current, name());
  if (current == GameState::Play) return;
  // Emptied before Hide, which would otherwise find entries left and schedule the next reward
  // outside play.
  rewards_.clear();
  Hide();
}
