#pragma once
// The item reward panel of the end screen: each successful mission fills a bar toward one garage
// item (RewardTarget). A rewarded video adds a bonus share once per display; a full bar shakes,
// reveals the item and offers it for one more video: claimed, it is unlocked, owned, made current
// and saved, and the next item becomes the target. "No thanks" on a full bar skips the item.
// Progress beyond the need is carried to the next target. With everything owned the panel does not
// open. The offers wait on real time, so a stopped game cannot hold the panel open.
//
// Each video request settles once: a late or repeated success report adds or claims nothing.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Vector.hpp"
#include "ui/framework/UIAnimTypes.hpp"
#include "ui/results/RewardTarget.hpp"

class UIAnim;
namespace engine {
class Sprite;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class TextLabel;
}  // namespace engine::ui

class UIReward : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  static constexpr const char* kDefaultRewardReason = "on_ui_reward";
  static constexpr float kOfferSeconds = 3.0f;   // real seconds before "no thanks"
  static constexpr float kLingerSeconds = 2.0f;  // real seconds before a bar not full hides
  static constexpr float kFillSecondsPerBar = 2.0f;
  static constexpr float kShakeSeconds = 2.5f;

  // Designer references.
  engine::Ref<UIAnim> anim;
  engine::Ref<engine::Sprite> defaultThumbnail;
  engine::Ref<engine::Sprite> defaultThumbnailBackground;
  engine::Ref<engine::ui::Image> rewardThumbnail;
  engine::Ref<engine::GameObject> processReward;
  engine::Ref<engine::Transform> processTransform;
  bool setImageThumb = false;
  engine::Ref<engine::ui::TextLabel> processPercent;
  engine::Ref<engine::ui::Image> processImageBackround;
  engine::Ref<engine::ui::Image> processImageFill;
  engine::Ref<engine::ui::Button> claimByAdButton;
  engine::Ref<engine::ui::Button> addProcessByAdButton;
  engine::Ref<engine::ui::TextLabel> addProcessByAdButtonContent;
  engine::Ref<engine::ui::Button> noThankButton;
  engine::Ref<engine::ui::Button> selectButton;

  // `collect` 1 after a success, 0 after a failure; `onHide` runs once the panel has hidden, or at
  // once when it does not open.
  void Show(Action onHide, std::int32_t collect);
  void Hide();
  void Claim();
  void ResetCollect();
  void ShowRewardToClaim();
  void DeactiveButtons();
  void SetProcessImage(engine::Sprite* sprite);
  void SetRewardImage(engine::Sprite* sprite, engine::Vector2 size);

  RewardTarget& target() { return target_; }
  std::int32_t collected() { return target_.collected(); }
  // Stores the progress, runs the bar to it and reveals a full bar; nothing without a target.
  void set_collected(std::int32_t value);
  std::int32_t collectOver() const { return collectOver_; }
  UIAnimStatus Status() const;

  void Awake() override;
  void OnDisable() override;

 private:
  // Adds the progress and offers the buttons; a bar not full offers "no thanks" after
  // kOfferSeconds and hides kLingerSeconds later.
  void ShowButton(std::int32_t collect, bool showButtonAddByAd);
  engine::Routine OfferNoThanks();
  void StopRoutines();
  // The rewarded video of the panel; `onSuccess` runs at most once for the request.
  void RequestVideo(Action onSuccess);
  void PayDefault(std::int32_t price);
  void NoThanks();
  // Unlocks, owns and selects the catalogue item; false when no catalogue holds the id.
  static bool GiveItem(const std::string& id);

  RewardTarget target_;
  std::int32_t collectOver_ = 0;
  Action actionOnHide_;
  std::string revealedId_;  // the item revealed or claimed
  std::int32_t revealedPrice_ = RewardTarget::kDefaultPrice;
};
