#pragma once
// One card of the level list: the level's track number, picture, mode, best result, win rate and
// rank, with a lock and a watch-an-ad button for a 24-hour trial.
//
// Lock rule, written into the level's isUnlocked at every fill: a level is locked while the level
// before it in its stage (of any mode) has no rank; the first level of a stage never is. A locked
// level in trial plays all the same. The trial is offered only when the level before it of its own
// mode is unlocked or in trial.
//
// The card holds a level of the data hub's catalogue, which lives for the whole run.
#include <vector>

#include "data/GameMode.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class StageLevel;
namespace engine {
class Sprite;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class TextLabel;
}  // namespace engine::ui

class UISelectStageLevel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kLockedNotice = "Complete previous level to play";
  static constexpr const char* kTrialNotice = "Trial end in 24h...";
  static constexpr float kNoticeSeconds = 3.0f;

  // Designer references; every one may be missing.
  engine::Ref<engine::Transform> contentTransform;  // the inner content the carousel moves
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::ui::Button> button;  // its own object's button when unset
  engine::Ref<engine::ui::Image> thumbnail;
  engine::Ref<engine::ui::TextLabel> levelName;
  engine::Ref<engine::ui::TextLabel> modeName;
  engine::Ref<engine::GameObject> lockObject;
  engine::Ref<engine::ui::Button> buttonAdsTrial;
  engine::Ref<engine::ui::TextLabel> winRate;
  engine::Ref<engine::ui::Image> iconMode;
  engine::Ref<engine::Sprite> iconTime, iconTrial, iconDestroy, iconJump, iconPvp, iconFree;
  engine::Ref<engine::ui::TextLabel> bestScore;
  engine::Ref<engine::ui::Image> iconRank;
  std::vector<engine::Ref<engine::Sprite>> iconRanks;  // by rank 0 to 3

  StageLevel* data() const { return data_; }
  // The level's mode; All without a level.
  GameMode mode() const;
  bool isCanPlay() const;
  bool isCanTrial() const;

  // Keeps the level and fills the card with its mode shown.
  void InitData(StageLevel* level);
  // Nothing without a level.
  void FillData(bool showGameModeInfo);
  void SetActive(bool active);

  // The card's button: a level that can be played becomes the current one and starts; any other
  // only brings up the notice.
  void OnSelected();
  // The watch-an-ad button: a rewarded video opens the level for 24 hours and starts it.
  void AdsTrialClick();

  // The best result of the level by its mode, or the invitation to set one.
  static std::string BestScoreText(GameMode mode, float bestRecord);

  void Awake() override;

 private:
  engine::Sprite* ModeIcon(GameMode mode) const;

  StageLevel* data_ = nullptr;
};
