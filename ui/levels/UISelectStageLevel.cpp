/*
 * Fills a card from a catalogue level and turns its two buttons into a game start. Filling also
 * computes the lock: it writes isUnlocked into the shared level, and the play and trial checks
 * read that stored flag instead of working it out again, so a card needs filling before they are
 * asked. A successful rewarded video sets the level's trial time and then takes the same path as a
 * click on the card.
 */
#include "ui/levels/UISelectStageLevel.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "data/DataManager.hpp"
#include "data/StageDatas.hpp"
#include "data/StageLevel.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "ui/hud/UIToast.hpp"
#include "ui/levels/PopupStageLevel.hpp"
#include "ui/missions/RewardedVideo.hpp"
#include "ui/widgets/UITimeout.hpp"

namespace {

// Switches the whole object that the component sits on, not just the component. An unset part is
// skipped.
template <class T>
void Show(const engine::Ref<T>& part, bool active) {
  if (T* p = part.get()) p->gameObject()->SetActive(active);
}
void Show(const engine::Ref<engine::GameObject>& part, bool active) {
  if (engine::GameObject* p = part.get()) p->SetActive(active);
}

void SetText(const engine::Ref<engine::ui::TextLabel>& label, const std::string& text) {
  if (engine::ui::TextLabel* l = label.get()) l->set_text(text);
}

// Null means the mode has no label, and FillData then hides the mode name.
const char* ModeText(GameMode mode) {
  switch (mode) {
    case GameMode::Time: return "TIME";
    case GameMode::Destroy: return "BOOMB";
    case GameMode::Trial: return "STUNT";
    case GameMode::JumpDistance: return "FLY";
    case GameMode::Pvp: return "RACE";
    case GameMode::Free: return "FREE";
    default: return nullptr;
  }
}

// The level before `level` in its stage: of any mode for the lock, of its own mode for the trial.
StageLevel* Previous(StageLevel& level, GameMode mode) {
  StageDatas* stages = DataManager::StageDatas();
  return stages ? stages->GetPrevLevel(level, mode) : nullptr;
}

}  // namespace

void UISelectStageLevel::Awake() {
  if (!button) button = GetComponent<engine::ui::Button>();
  if (engine::ui::Button* b = button.get()) b->onClick.Bind(this, &UISelectStageLevel::OnSelected);
  if (engine::ui::Button* b = buttonAdsTrial.get()) b->onClick.Bind(this, &UISelectStageLevel::AdsTrialClick);
}

GameMode UISelectStageLevel::mode() const { return data_ ? data_->mode : GameMode::All; }

bool UISelectStageLevel::isCanPlay() const { return data_ && (data_->isTrial() || data_->isUnlocked); }

// The flags of this level and of the one before it are read as last stored. A level already open
// or in trial gets no offer, and neither does the first of a stage.
bool UISelectStageLevel::isCanTrial() const {
  if (!data_ || data_->isTrial() || data_->isUnlocked) return false;
  StageLevel* previous = Previous(*data_, data_->mode);
  return previous && data_->index != 0 && (previous->isUnlocked || previous->isTrial());
}

// A null level is kept too: the card can then no longer be played, though its old texts and
// pictures stay, because filling stops at once.
void UISelectStageLevel::InitData(StageLevel* level) {
  data_ = level;
  FillData(true);
}

void UISelectStageLevel::SetActive(bool active) { gameObject()->SetActive(active); }

std::string UISelectStageLevel::BestScoreText(GameMode mode, float bestRecord) {
  // Zero or less counts as no record yet, so a Time level at 0 shows the invitation rather than a
  // time.
  if (bestRecord <= 0.0f) return "LET'S CREATE NEW RECORD!";
  switch (mode) {
    case GameMode::Time:
    case GameMode::Trial: return "BEST TIME: " + UITimeout::TimeText(bestRecord);
    case GameMode::Destroy: return "BEST SCORE: " + engine::text::ToString(bestRecord);
    case GameMode::JumpDistance: return "BEST DISTANCE: " + engine::text::ToString(bestRecord);
    default: return "POSITION: " + engine::text::ToString(bestRecord);
  }
}

engine::Sprite* UISelectStageLevel::ModeIcon(GameMode mode) const {
  switch (mode) {
    case GameMode::Time: return iconTime.get();
    case GameMode::Trial: return iconTrial.get();
    case GameMode::Destroy: return iconDestroy.get();
    case GameMode::JumpDistance: return iconJump.get();
    case GameMode::Pvp: return iconPvp.get();
    case GameMode::Free: return iconFree.get();
    default: return nullptr;
  }
}

void UISelectStageLevel::FillData(bool showGameModeInfo) {
  StageLevel* level = data_;
  if (!level) return;
  gameObject()->set_name(level->name);

  StageLevel* previous = Previous(*level, GameMode::All);
  // With index 3 and the level before it at rank 0 the card is locked; at rank 1 it opens. Index 0
  // is open whatever the lookup gives, and so is a level with none before it.
  const bool locked = previous && level->index != 0 && previous->currentRank() == 0;
  const bool inTrial = level->isTrial();
  // Stored before the trial button is decided, because isCanTrial reads this flag: a stale true
  // would withhold the offer from a locked level.
  level->isUnlocked = !locked;
  Show(lockObject, locked && !inTrial);
  Show(buttonAdsTrial, locked && !inTrial && isCanTrial());

  if (engine::ui::Image* image = thumbnail.get(); image && level->thumbnail) image->set_sprite(level->thumbnail.get());
  if (engine::ui::Image* image = iconRank.get(); image && !iconRanks.empty()) {
    // The rank is held within 0 to 3 and within the list: with two icons, rank 3 shows icon 1
    // instead of reading past the end.
    const int last = static_cast<int>(iconRanks.size()) - 1;
    image->set_sprite(iconRanks[static_cast<std::size_t>(std::clamp(level->currentRank(), 0, std::min(3, last)))].get());
  }
  SetText(bestScore, BestScoreText(level->mode, level->bestRecord));
  // The index counts from zero and the track number from one: index 0 reads TRACK 001.
  SetText(levelName, "TRACK " + engine::text::ToString(level->index + 1, "000"));

  engine::Sprite* icon = showGameModeInfo ? ModeIcon(level->mode) : nullptr;
  // Without an icon the image is hidden, so a card filled again does not keep showing the icon of
  // its former level.
  if (engine::ui::Image* image = iconMode.get()) {
    if (icon) image->set_sprite(icon);
    image->gameObject()->SetActive(icon != nullptr);
  }
  const char* modeText = showGameModeInfo ? ModeText(level->mode) : nullptr;
  if (modeText) SetText(modeName, modeText);
  Show(modeName, modeText != nullptr);

  if (level->totalPlay > 0)
    SetText(winRate, "WIN/PLAY: " + engine::text::ToString(level->totalComplete, "#00") + "/" +
                         engine::text::ToString(level->totalPlay, "#00"));
}

void UISelectStageLevel::OnSelected() {
  if (!isCanPlay()) {
    UIToast::ShowNotice(kLockedNotice, kNoticeSeconds);
    return;
  }
  // The choice is stored before the game state is initialised, so whatever that start triggers
  // finds the new current level.
  if (StageDatas* stages = DataManager::StageDatas()) stages->set_currentLevel(data_);
  PopupStageLevel::Hide();
  GameStateManager::Init();
}

void UISelectStageLevel::AdsTrialClick() {
  if (!data_) return;
  RewardedVideo* video = Wiring<RewardedVideo>::Get();
  if (!video) {
    engine::Debug::LogWarning("UISelectStageLevel: no rewarded video to show");
    return;
  }
  // The video may report success more than once: the trial is granted once per request.
  const engine::Ref<UISelectStageLevel> self(this);
  // Held by shared_ptr because the callback is stored in a std::function: all copies see the same
  // flag, and it outlives this call.
  auto settled = std::make_shared<bool>(false);
  video->Show(
      [self, settled](RewardedVideo::Outcome outcome) {
        // The card may be gone when the video ends, so it is tested before its level. Other
        // outcomes leave the flag unset, and a later success still counts.
        if (outcome != RewardedVideo::Outcome::Success || *settled || !self || !self->data_) return;
        *settled = true;
        UIToast::ShowNotice(kTrialNotice, kNoticeSeconds);
        // The trial must be set before OnSelected, which asks isCanPlay: a level that is still
        // locked passes only through its trial.
        self->data_->set_timeTrial(engine::Clock::NowTicks() + engine::Clock::TicksPerDay);
        self->OnSelected();
      },
      name(), data_->id);
}
