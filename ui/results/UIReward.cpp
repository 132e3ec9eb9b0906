/*
 * Fills a progress bar toward one item and hands the item over when the bar is full. Show opens
 * the panel, ShowButton adds the progress through set_collected, and a full bar goes on to
 * ShowRewardToClaim. Claim and a refusal of a full bar both end in ResetCollect, which picks the
 * next target and calls Show again with the surplus. The steps share target_, the surplus in
 * collectOver_ and the caller's callback in actionOnHide_, which has to survive these rounds until
 * the panel closes.
 */
#include "ui/results/UIReward.hpp"

#include <algorithm>
#include <utility>

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/PaintDatas.hpp"
#include "data/UserData.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/WidgetTweens.hpp"
#include "framework/SettingsKeys.hpp"
#include "framework/TextExtension.hpp"
#include "framework/Wiring.hpp"
#include "services/VibrationManager.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/results/ObjectActive.hpp"
#include "ui/missions/RewardedVideo.hpp"

namespace {

constexpr engine::Vector2 kVehicleThumbSize{600.0f, 600.0f};
constexpr engine::Vector2 kItemThumbSize{400.0f, 400.0f};
constexpr float kVehicleLevelPointCost = 0.6f;

// Gives null both for a missing catalogue and for an unknown id, so callers can try one catalogue
// after another with a single test.
template <class Datas, class Item = typename decltype(Datas::list)::value_type>
Item* Find(Datas* datas, const std::string& id) {
  Item* item = nullptr;
  return datas && datas->TryGetById(id, item) ? item : nullptr;
}

// Changes the catalogue only in memory; Claim does the saving after GiveItem succeeds.
template <class Datas>
bool Own(Datas* datas, const std::string& id) {
  auto* item = Find(datas, id);
  if (!item) return false;
  item->isUnlocked = true;
  item->isOwner = true;
  datas->set_current(item);
  return true;
}

}  // namespace

// A panel without an animator counts as hidden, so Show with nothing to collect runs its callback
// at once instead of waiting for a hide that cannot come.
UIAnimStatus UIReward::Status() const {
  const UIAnim* a = anim.get();
  return a ? a->status() : UIAnimStatus::IsHide;
}

void UIReward::Awake() {
  if (engine::ui::Button* b = claimByAdButton.get())
    b->onClick.Bind([this] { RequestVideo([this] { StopRoutines(); Claim(); }); }, this);
  // The pending OfferNoThanks is stopped first, or its old count-down could hide the panel while
  // the bonus is still filling the bar. Passing false keeps this button from being offered again
  // in the same round.
  if (engine::ui::Button* b = addProcessByAdButton.get())
    b->onClick.Bind([this] { RequestVideo([this] { StopRoutines(); ShowButton(target_.bonusPerVideo(), false); }); },
                    this);
  if (engine::ui::Button* b = noThankButton.get()) b->onClick.Bind(this, &UIReward::NoThanks);
  if (engine::ui::Button* b = selectButton.get()) b->onClick.Bind(this, &UIReward::NoThanks);
  SetObjectActive(rewardThumbnail, false);
}

void UIReward::OnDisable() {
  // Drops the picture so that the last item does not reappear when the panel is enabled again.
  if (engine::ui::Image* image = rewardThumbnail.get()) image->set_sprite(nullptr);
}

void UIReward::StopRoutines() { StopAllCoroutines(); }

void UIReward::DeactiveButtons() {
  SetObjectActive(claimByAdButton, false);
  SetObjectActive(addProcessByAdButton, false);
  SetObjectActive(noThankButton, false);
  SetObjectActive(selectButton, false);
}

void UIReward::Show(Action onHide, std::int32_t collect) {
  const RewardBase* reward = collect != 0 ? target_.reward() : nullptr;
  // Nothing to fill: a hidden panel reports back at once, while an open one closes and runs the
  // callback stored by the earlier Show. ResetCollect relies on the second path when no surplus is
  // left.
  if (!reward || reward->id == RewardTarget::idDefault) {
    if (Status() == UIAnimStatus::IsHide) {
      if (onHide) onHide();
    } else {
      Hide();
    }
    return;
  }
  StopRoutines();
  DeactiveButtons();
  actionOnHide_ = std::move(onHide);
  SetObjectActive(processReward, true);
  SetObjectActive(rewardThumbnail, false);
  SetObjectActive(processTransform, true);
  if (engine::ui::TextLabel* label = processPercent.get()) label->set_text("!?");
  if (engine::ui::Image* fill = processImageFill.get()) fill->set_fillAmount(0.0f);
  SetProcessImage(setImageThumb ? reward->thumbnail() : nullptr);

  // An open panel gets no new show animation, so the progress is added directly. This is the path
  // of a surplus carried over to the next target.
  if (Status() == UIAnimStatus::IsShow) {
    ShowButton(collect, true);
    return;
  }
  const engine::Ref<UIReward> self(this);
  UIAnim* a = anim.get();
  if (!a || !a->Show({}, [self, collect] {
        if (self) self->ShowButton(collect, true);
      })) {
    // The panel cannot open: the end screen goes on without it.
    engine::Debug::LogWarning(name() + ": the reward panel could not open");
    // The callback is taken out of the member before it runs, so it cannot run twice, and a Show
    // made from inside it can store a new one.
    if (Action done = std::exchange(actionOnHide_, {})) done();
  }
}

void UIReward::ShowButton(std::int32_t collect, bool showButtonAddByAd) {
  set_collected(collected() + collect);
  // Returning here skips OfferNoThanks, so a full bar has no automatic hide; the way on is the
  // video or a refusal.
  if (target_.isCanClamp()) {
    // The reveal runs and the panel waits for the player's choice.
    SetObjectActive(claimByAdButton, true);
    SetObjectActive(addProcessByAdButton, false);
    return;
  }
  if (showButtonAddByAd) {
    SetObjectActive(claimByAdButton, false);
    // Multiplied before the integer division to keep the percentage: a bonus of 1 with a need of 3
    // gives 100 / 3 = 33, while 1 / 3 first would give 0. The need must not be zero.
    const std::int32_t share = target_.bonusPerVideo() * 100 / target_.collectToClaim();
    if (engine::ui::TextLabel* label = addProcessByAdButtonContent.get())
      label->set_text(engine::text::ToString(static_cast<float>(share), "#00"));
    SetObjectActive(addProcessByAdButton, true);
  } else {
    SetObjectActive(addProcessByAdButton, false);
  }
  StartCoroutine(OfferNoThanks());
}

engine::Routine UIReward::OfferNoThanks() {
  co_await engine::WaitForSecondsRealtime{kOfferSeconds};
  SetObjectActive(noThankButton, true);
  SetObjectActive(selectButton, false);
  co_await engine::WaitForSecondsRealtime{kLingerSeconds};
  // The bar is tested after the wait, not before it, so one that has become full in the meantime
  // stays open.
  if (!target_.isCanClamp()) Hide();
}

void UIReward::set_collected(std::int32_t value) {
  // An unchanged value returns early, so neither the animation nor the reveal starts again.
  if (value == collected() || !target_.reward()) return;
  target_.StoreCollected(value);
  const std::int32_t need = target_.collectToClaim();
  // The bar stops at the need and the rest is kept. With a need of 5, a value of 7 leaves 2 over
  // and a share of 1, filled in 2 s; a value of 2 leaves nothing over and a share of 0.4, shown as
  // 40 and filled in 0.8 s.
  collectOver_ = std::max(0, value - need);
  const float share = static_cast<float>(std::min(value, need)) / static_cast<float>(need);
  if (engine::ui::TextLabel* label = processPercent.get())
    TextExtension::DONumber(label, 0.0f, share * 100.0f, share * kFillSecondsPerBar, "#0");
  if (engine::ui::Image* fill = processImageFill.get()) {
    engine::Tweens::Kill(fill);
    fill->set_fillAmount(0.0f);
    engine::ui::DOFillAmount(fill, share, share * kFillSecondsPerBar);
  }
  ShowRewardToClaim();
}

void UIReward::ShowRewardToClaim() {
  const RewardBase* reward = target_.reward();
  if (!reward || !target_.isCanClamp()) return;
  // The id and price are copied because the reveal runs only after the shake, when the target's
  // reward may no longer be the same object.
  revealedId_ = reward->id;
  revealedPrice_ = reward->price;
  // Ends a running OfferNoThanks, so its timer cannot bring up buttons or hide the panel during
  // the shake.
  StopRoutines();
  const engine::Ref<UIReward> self(this);
  auto reveal = [self] {
    UIReward* panel = self.get();
    if (!panel) return;
    VibrationManager::Vibrate(1);
    const std::string& id = panel->revealedId_;
    if (id == RewardTarget::idDefault) {
      panel->DeactiveButtons();
      panel->PayDefault(panel->revealedPrice_);
      return;
    }
    SetObjectActive(panel->processReward, false);
    // The id does not say which kind of item it is, so the catalogues are asked in turn. An id
    // found in none of them pays the default price and closes the panel.
    if (auto* vehicle = Find(DataManager::VehicleDatas(), id)) panel->SetRewardImage(vehicle->thumbnail(), kVehicleThumbSize);
    else if (auto* wheel = Find(DataManager::WheelDatas(), id)) panel->SetRewardImage(wheel->thumbnail(), kItemThumbSize);
    else if (auto* paint = Find(DataManager::PaintDatas(), id)) panel->SetRewardImage(paint->thumbnail(), kItemThumbSize);
    else return panel->PayDefault(RewardTarget::kDefaultPrice);
    SetObjectActive(panel->noThankButton, true);
    SetObjectActive(panel->selectButton, false);
  };
  engine::Transform* shaking = processTransform.get();
  // Without an object to shake there is no tween to complete, so the reveal has to run directly.
  if (!shaking) return reveal();
  engine::Tweens::Kill(shaking);
  engine::DOShakePosition(shaking, kShakeSeconds, 10.0f, 10, 90.0f, false, true)
      .SetEase(engine::Ease::OutCubic)
      .SetUpdate(engine::UpdateType::Normal, true)
      .OnComplete(reveal);
}

void UIReward::SetRewardImage(engine::Sprite* sprite, engine::Vector2 size) {
  engine::ui::Image* image = rewardThumbnail.get();
  if (!image) return;
  // A null sprite hides the image object instead of showing an empty frame.
  image->gameObject()->SetActive(sprite != nullptr);
  if (!sprite) return;
  image->set_sprite(sprite);
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(image->transform())) rect->set_sizeDelta(size);
}

void UIReward::SetProcessImage(engine::Sprite* sprite) {
  if (engine::ui::Image* fill = processImageFill.get()) fill->set_sprite(sprite ? sprite : defaultThumbnail.get());
  if (engine::ui::Image* back = processImageBackround.get())
    back->set_sprite(sprite ? sprite : defaultThumbnailBackground.get());
}

void UIReward::RequestVideo(Action onSuccess) {
  if (Status() != UIAnimStatus::IsShow) return;
  RewardedVideo* video = Wiring<RewardedVideo>::Get();
  if (!video) {
    engine::Debug::LogWarning("UIReward: no rewarded video to show");
    return;
  }
  const engine::Ref<UIReward> self(this);
  // Held by pointer so that every copy of the callback sees the same flag. It is set before
  // onSuccess runs, so a repeated report arriving during the claim is already refused. Failed
  // outcomes leave it unset.
  auto settled = std::make_shared<bool>(false);
  video->Show(
      [self, settled, onSuccess = std::move(onSuccess)](RewardedVideo::Outcome outcome) {
        if (outcome != RewardedVideo::Outcome::Success || *settled || !self) return;
        // Checked again because the panel may have started to hide while the video played; such a
        // report changes nothing.
        if (self->Status() != UIAnimStatus::IsShow) return;
        *settled = true;
        onSuccess();
      },
      name(), std::string(SettingsKeys::COLLECTED_PREFIX) + target_.rewardId());
}

bool UIReward::GiveItem(const std::string& id) {
  if (Own(DataManager::VehicleDatas(), id)) {
    // A vehicle also lowers the level point by 0.6, but not below zero: 1.0 becomes 0.4 and 0.5
    // becomes 0. Paints and wheels leave it alone.
    if (UserData* user = DataManager::UserData())
      user->set_levelPoint(std::max(0.0f, user->levelPoint() - kVehicleLevelPointCost));
    return true;
  }
  return Own(DataManager::PaintDatas(), id) || Own(DataManager::WheelDatas(), id);
}

void UIReward::Claim() {
  const RewardBase* reward = target_.reward();
  if (!reward || !target_.isCanClamp()) return;
  target_.set_totalClaim(target_.totalClaim() + 1);
  // Copied before ResetCollect clears the target at the end of this method.
  revealedId_ = reward->id;
  revealedPrice_ = reward->price;
  StopRoutines();
  DeactiveButtons();
  // PayDefault saves by itself, so only the branch that gave an item needs its own save.
  if (revealedId_ == RewardTarget::idDefault) PayDefault(revealedPrice_);
  else if (!GiveItem(revealedId_)) PayDefault(RewardTarget::kDefaultPrice);
  else DataManager::Save();
  SetObjectActive(noThankButton, false);
  SetObjectActive(selectButton, true);
  ResetCollect();
}

void UIReward::PayDefault(std::int32_t price) {
  engine::Transform* from = processImageBackround ? processImageBackround->transform() : nullptr;
  CurrencyManager::AddSoft(price, kDefaultRewardReason, from, nullptr, true);
  DataManager::Save();
  Hide();
}

void UIReward::NoThanks() {
  if (Status() != UIAnimStatus::IsShow) return;
  DeactiveButtons();
  // Refusing a full bar gives up the item and moves to the next target; refusing a partial one
  // just closes the panel and keeps the stored progress.
  if (target_.isCanClamp()) ResetCollect();
  else Hide();
}

void UIReward::ResetCollect() {
  SetObjectActive(rewardThumbnail, false);
  SetObjectActive(processReward, true);
  const RewardBase* held = target_.held();
  // Without a held item the index steps on and wraps at the end of the list: with 5 rewards, index
  // 4 gives 5 % 5 = 0. A held item sets the index to its own place instead.
  if (!held || held->id.empty()) {
    const std::int32_t count = static_cast<std::int32_t>(target_.rewardList().size());
    const std::int32_t next = target_.lastClaimIndex() + 1;
    target_.set_lastClaimIndex(count > 0 ? next % count : next);
  } else {
    target_.set_lastClaimIndex(held->index);
  }
  target_.ClearTarget();
  // Read before set_collected(0), which can overwrite collectOver_ with 0 and lose the surplus.
  const std::int32_t carried = collectOver_;
  set_collected(0);
  // The callback is passed as a copy: with no surplus Show goes to Hide, which still needs the one
  // in the member.
  Show(actionOnHide_, carried);
}

void UIReward::Hide() {
  // The timers stop first, so OfferNoThanks cannot show a button or ask for a second hide during
  // the animation.
  StopRoutines();
  UIAnim* a = anim.get();
  if (!a) return;
  const engine::Ref<UIReward> self(this);
  a->Hide([self] {
    if (!self) return;
    if (Action done = std::exchange(self->actionOnHide_, {})) done();
  });
}
