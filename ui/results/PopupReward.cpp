/*
 * Presents one reward in two stages: a gift box, then the reward that comes out of it. Show fills
 * the popup and keeps the callbacks, OnShown offers the buttons or claims directly, and Claim
 * shakes the box, opens it, runs the callback and schedules the hide. The button, the video and
 * the automatic claim all end in Claim, where claimed_ admits one per Show. The two canvases are
 * switched in turn, so box and reward are not displayed together. Animations and the hide delay
 * run on unscaled time, so a slowed or paused game does not hold them up.
 */
#include "ui/results/PopupReward.hpp"

#include <memory>
#include <utility>

#include "data/ItemData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/Wiring.hpp"
#include "services/SoundManager.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/results/ObjectActive.hpp"
#include "ui/missions/RewardedVideo.hpp"

namespace {

struct Statics {
  engine::Ref<PopupReward> instance;
  engine::Ref<engine::Sprite> spriteBoxDefault;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

void SetCanvas(const engine::Ref<engine::ui::Canvas>& canvas, bool on) {
  if (engine::ui::Canvas* c = canvas.get()) c->set_enabled(on);
}

// An empty text deactivates the label's object, so a reward without a title or description leaves
// no blank label behind. SetImage does the same for a null sprite.
void SetLabel(const engine::Ref<engine::ui::TextLabel>& label, const std::string& text) {
  engine::ui::TextLabel* l = label.get();
  if (!l) return;
  l->set_text(text);
  l->gameObject()->SetActive(!text.empty());
}

void SetImage(const engine::Ref<engine::ui::Image>& image, engine::Sprite* sprite) {
  engine::ui::Image* i = image.get();
  if (!i) return;
  i->set_sprite(sprite);
  i->gameObject()->SetActive(sprite != nullptr);
}

constexpr float kGiftShakeStrength = 10.0f;
constexpr float kRewardRise = 150.0f;

}  // namespace

PopupReward* PopupReward::instance() { return statics().instance.get(); }
engine::Sprite* PopupReward::SpriteBoxDefault() { return statics().spriteBoxDefault.get(); }
engine::Transform* PopupReward::GiftTransform() {
  PopupReward* self = instance();
  return self ? self->giftTransform.get() : nullptr;
}
engine::Transform* PopupReward::RewardTransform() {
  PopupReward* self = instance();
  return self ? self->rewardTransform.get() : nullptr;
}
UIAnimStatus PopupReward::animStatus() {
  PopupReward* self = instance();
  // Without a popup or an animator the status reads as hidden, so callers need no check of their
  // own.
  return self && self->anim ? self->anim->status() : UIAnimStatus::IsHide;
}

void PopupReward::Awake() {
  statics().instance = this;
  // Taken in Awake, before a Show can replace the box's sprite, so it keeps the designer's
  // default.
  if (engine::ui::Image* box = imageBox.get()) statics().spriteBoxDefault = box->sprite();
  if (engine::ui::Button* b = claimButton.get()) b->onClick.Bind([this] { Claim(kClaimSeconds); }, this);
  if (engine::ui::Button* b = claimByAdsButton.get()) b->onClick.Bind(this, &PopupReward::ClaimByAd);
}

void PopupReward::OnDestroy() {
  if (statics().instance == this) statics().instance.reset();
}

void PopupReward::Show(const ItemData& item, Action onClamp, Action onClampByAd, const std::string& title,
                       const std::string& description, engine::Sprite* spriteReward, engine::Sprite* spriteBox,
                       bool autoClaim, float scale) {
  PopupReward* self = instance();
  if (!self) return;
  SetLabel(self->titleReward, title);
  SetLabel(self->descriptionReward, description);
  if (engine::GameObject* group = self->titleDesGroup.get()) group->SetActive(!title.empty() || !description.empty());
  SetImage(self->imageReward, spriteReward);
  SetImage(self->imageBox, spriteBox);
  SetCanvas(self->giftCanvas, true);
  SetCanvas(self->rewardCanvas, false);
  self->onClamp_ = std::move(onClamp);
  self->onClampByAd_ = std::move(onClampByAd);
  self->scaleReward = scale;
  self->itemId_ = item.id;
  // Reopens claiming for the new reward; left set from the previous one, every claim would be
  // refused.
  self->claimed_ = false;
  // The buttons stay hidden while the popup comes in, so nothing can be pressed before OnShown
  // decides which of them apply.
  SetObjectActive(self->claimButton, false);
  SetObjectActive(self->claimByAdsButton, false);
  SetObjectActive(self->closeButton, false);
  const engine::Ref<PopupReward> popup(self);
  if (UIAnim* a = self->anim.get()) a->Show({}, [popup, autoClaim] {
      if (popup) popup->OnShown(autoClaim);
    });
}

void PopupReward::OnShown(bool autoClaim) {
  // An automatic claim returns before the buttons are switched on, so the player sees only the
  // animation.
  if (autoClaim) return Claim(kClaimSeconds);
  SetObjectActive(claimButton, static_cast<bool>(onClamp_));
  // The ad button and the close button appear together, and only when an ad callback was given.
  SetObjectActive(claimByAdsButton, static_cast<bool>(onClampByAd_));
  SetObjectActive(closeButton, static_cast<bool>(onClampByAd_));
  if (engine::Animator* animator = giftAnimator.get()) animator->SetTrigger("Highlight");
}

void PopupReward::ClaimByAd() {
  RewardedVideo* video = Wiring<RewardedVideo>::Get();
  // A reward already claimed starts no video.
  if (claimed_ || !video) return;
  const engine::Ref<PopupReward> self(this);
  video->Show(
      [self](RewardedVideo::Outcome outcome) {
        // Any outcome but Success leaves the reward unclaimed, so the buttons still work. A claim
        // made while the video ran is caught by the check in Claim.
        if (outcome == RewardedVideo::Outcome::Success && self) self->Claim(kClaimSeconds);
      },
      name(), itemId_);
}

void PopupReward::Claim(float timeAnimation) {
  if (claimed_) return;
  // Set before the shake rather than when the box opens, so a second press during the animation
  // does nothing.
  claimed_ = true;
  SetObjectActive(claimButton, false);
  SetObjectActive(claimByAdsButton, false);
  const engine::Ref<PopupReward> self(this);
  auto open = [self, timeAnimation] {
    PopupReward* popup = self.get();
    if (!popup) return;
    SoundManager::Play(kUnlockSound);
    SetCanvas(popup->giftCanvas, false);
    if (engine::ParticleSystem* particles = popup->rewardParticle.get()) particles->Play();
    if (engine::Transform* reward = popup->rewardTransform.get()) {
      const float scale = popup->scaleReward;
      // The reward starts at half its final size and at height 0, then grows and rises together:
      // with a scale of 1 it goes from 0.5 to 1 while climbing to 150.
      reward->set_localScale(engine::Vector3{1.0f, 1.0f, 1.0f} * (scale * 0.5f));
      engine::Vector3 at = reward->localPosition();
      at.y = 0.0f;
      reward->set_localPosition(at);
      // Enabled only after size and position are reset, so the reward does not flash up where the
      // last one ended.
      SetCanvas(popup->rewardCanvas, true);
      engine::DOScale(reward, scale, timeAnimation).SetUpdate(engine::UpdateType::Normal, true);
      engine::DOLocalMoveY(reward, kRewardRise, timeAnimation).SetUpdate(engine::UpdateType::Normal, true);
    } else {
      SetCanvas(popup->rewardCanvas, true);
    }
    // Runs when the box opens, not at the press, so its effect arrives together with the reward's
    // appearance.
    if (popup->onClamp_) popup->onClamp_();
    engine::Tweens::DelayedCall(kHideAfterClaimSeconds, [] { Hide(); }, true).SetTarget(popup->gameObject());
  };
  engine::Transform* gift = giftTransform.get();
  // Without a box to shake, the reward opens within this call.
  if (!gift) return open();
  // The shake lasts three times the reward's own animation: for a time of 0.5 s the box shakes for
  // 1.5 s, then the reward rises for 0.5 s.
  engine::DOShakePosition(gift, 3.0f * timeAnimation, kGiftShakeStrength, 10, 90.0f, true, true)
      .SetUpdate(engine::UpdateType::Normal, true)
      .OnComplete(open);
}

void PopupReward::Hide() {
  PopupReward* self = instance();
  if (self && self->anim) self->anim->Hide();
}
