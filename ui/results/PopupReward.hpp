#pragma once
// The gift box popup: one item shown as a closed box, opened by a claim (free, or for a rewarded
// video) with a shake, a sound and the item rising out of it; it hides 2.5 s after the claim. The
// box image's first sprite is kept as the default box. One instance (`instance`); no screen of the
// game opens it yet.
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "ui/framework/UIAnimTypes.hpp"

class ItemData;
class UIAnim;
namespace engine {
class Animator;
class ParticleSystem;
class Sprite;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Canvas;
class Image;
class TextLabel;
}  // namespace engine::ui

class PopupReward : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kUnlockSound = "sfx_unlock";
  static constexpr float kClaimSeconds = 0.25f;
  static constexpr float kHideAfterClaimSeconds = 2.5f;

  engine::Ref<UIAnim> anim;
  engine::Ref<engine::ui::Canvas> giftCanvas;
  engine::Ref<engine::ui::Canvas> rewardCanvas;
  engine::Ref<engine::Transform> giftTransform;
  engine::Ref<engine::Transform> rewardTransform;
  engine::Ref<engine::Animator> giftAnimator;
  engine::Ref<engine::ui::TextLabel> titleReward;
  engine::Ref<engine::ui::TextLabel> descriptionReward;
  engine::Ref<engine::GameObject> titleDesGroup;
  engine::Ref<engine::ui::Image> imageBox;
  engine::Ref<engine::ui::Image> imageReward;
  engine::Ref<engine::ParticleSystem> rewardParticle;
  engine::Ref<engine::ui::Button> claimButton;
  engine::Ref<engine::ui::Button> claimByAdsButton;
  engine::Ref<engine::ui::Button> closeButton;
  float scaleReward = 1.0f;

  static PopupReward* instance();
  static engine::Sprite* SpriteBoxDefault();
  static engine::Transform* GiftTransform();
  static engine::Transform* RewardTransform();
  static UIAnimStatus animStatus();

  // Nothing without an instance. An absent text or sprite hides its widget.
  static void Show(const ItemData& item, Action onClamp, Action onClampByAd, const std::string& title,
                   const std::string& description, engine::Sprite* spriteReward, engine::Sprite* spriteBox,
                   bool autoClaim, float scaleReward);
  static void Hide();
  void Claim(float timeAnimation);

  void Awake() override;
  void OnDestroy() override;

 private:
  void ClaimByAd();
  void OnShown(bool autoClaim);

  Action onClamp_;
  Action onClampByAd_;
  std::string itemId_;
  bool claimed_ = true;  // the shown gift was claimed; a second claim or a late video does nothing
};
