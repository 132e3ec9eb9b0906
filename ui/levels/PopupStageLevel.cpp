/*
 * Builds a card for each level of the stage list, shows those of the chosen mode and scrolls the
 * strip to the current level. Show builds the cards as the popup starts to open and fills them
 * once it is open; a tab that turns on stores its mode and fills them again. FillData decides
 * which cards are visible and hands the current level's place to ScrollTo, which moves the
 * content. Meanwhile LateUpdate fades, shrinks and shifts the cards beyond the two edge markers.
 */
#include "ui/levels/PopupStageLevel.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/DataManager.hpp"
#include "data/StageDatas.hpp"
#include "data/StageLevel.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "framework/GameSettings.hpp"
#include "framework/GameStateManager.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/levels/UISelectStageLevel.hpp"

namespace {

struct Statics {
  engine::Ref<PopupStageLevel> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// Unscrolled, the strip lies at its start; a scroll across many cards takes at most a second.
constexpr float kScrollSecondsPerUnit = 0.001f;
constexpr float kScrollMinSeconds = 0.125f;
constexpr float kScrollMaxSeconds = 1.0f;
constexpr float kJumpPitches = 5.0f;     // the scroll starts this many places further right
constexpr float kContentShift = 100.0f;  // content units a card's content slides per world unit past an edge

}  // namespace

PopupStageLevel* PopupStageLevel::instance() { return statics().instance.get(); }

void PopupStageLevel::Show(Action onShowStart, Action onShowCompelte) {
  PopupStageLevel* self = instance();
  // Without a woken popup or its animator neither callback runs, so a caller can't count on being
  // called back.
  if (!self || !self->anim) return;
  // The callbacks hold a Ref and test it, because the popup may be destroyed while the animation
  // runs.
  const engine::Ref<PopupStageLevel> popup(self);
  self->anim->Show(
      [popup, onShowStart = std::move(onShowStart)] {
        // The caller's callback comes first, so it runs before the cards of a first opening exist.
        if (onShowStart) onShowStart();
        if (popup) popup->InitData();
      },
      [popup, onShowCompelte = std::move(onShowCompelte)] {
        if (onShowCompelte) onShowCompelte();
        if (popup) popup->FillData();
      });
}

void PopupStageLevel::Hide(Action onHide) {
  PopupStageLevel* self = instance();
  if (!self || !self->anim) return;
  self->anim->Hide(std::move(onHide));
}

// More than a getter: each call also shows or hides the tab bar and refreshes _gameMode. With the
// tabs off it answers All without reading the stored choice.
GameMode PopupStageLevel::gameMode() {
  if (engine::ui::ToggleGroup* tabs = toggleGroup.get()) tabs->gameObject()->SetActive(showTab);
  if (!showTab) {
    _gameMode = GameMode::All;
    return _gameMode;
  }
  // Never chosen reads as the races; a value that names no mode as well (a damaged store).
  const int stored = GameSettings::Has(SettingsKeys::GAME_MODE.name) ? GameSettings::Get(SettingsKeys::GAME_MODE)
                                                                     : static_cast<int>(GameMode::Pvp);
  _gameMode = SaveEnum<GameMode>::Holds(stored) ? static_cast<GameMode>(stored) : GameMode::Pvp;
  return _gameMode;
}

void PopupStageLevel::set_gameMode(GameMode mode) {
  _gameMode = mode;
  GameSettings::Set(SettingsKeys::GAME_MODE, static_cast<int>(mode));
  GameSettings::Save();
}

void PopupStageLevel::Awake() {
  statics().instance = this;
  if (!anim) anim = GetComponent<UIAnim>();
  BindTab(timeToggle, GameMode::Time);
  BindTab(trialToggle, GameMode::Trial);
  BindTab(destroyToggle, GameMode::Destroy);
  BindTab(jumpToggle, GameMode::JumpDistance);
  BindTab(pvpToggle, GameMode::Pvp);
  BindTab(allToggle, GameMode::All);
  // The distance from one card to the next: a cell 300 wide with a spacing of 20 gives 320.
  // ScrollTo multiplies it by the card's place.
  if (engine::ui::GridLayoutGroup* grid = gridLayout.get()) gridItemWidth = grid->cellSize.x + grid->spacing.x;
  GameStateManager::OnGameStateChanged().Add(this, &PopupStageLevel::OnGameStateChanged);
}

void PopupStageLevel::OnDestroy() {
  if (statics().instance == this) statics().instance.reset();
}

void PopupStageLevel::BindTab(const engine::Ref<engine::ui::Toggle>& toggle, GameMode mode) {
  if (engine::ui::Toggle* tab = toggle.get())
    tab->onValueChanged.Bind(
        [this, mode](bool on) {
          // Choosing a tab also turns the previous one off; dropping that call keeps the old mode
          // from being stored over the new one.
          if (!on) return;
          set_gameMode(mode);
          FillData();
        },
        this);
}

void PopupStageLevel::OnEnable() {
  // Read before any toggle is touched, since turning a tab on can run its handler and store a
  // mode.
  const GameMode mode = gameMode();
  const std::pair<engine::ui::Toggle*, GameMode> tabs[] = {
      {timeToggle.get(), GameMode::Time},         {destroyToggle.get(), GameMode::Destroy},
      {trialToggle.get(), GameMode::Trial},       {jumpToggle.get(), GameMode::JumpDistance},
      {pvpToggle.get(), GameMode::Pvp},           {allToggle.get(), GameMode::All}};
  // The tabs join their group only as they are enabled, after the popup: a tab left on from the
  // last opening would otherwise turn the stored one off again.
  for (const auto& [tab, tabMode] : tabs)
    if (tab && tabMode != mode) tab->SetIsOnWithoutNotify(false);
  for (const auto& [tab, tabMode] : tabs)
    if (tab && tabMode == mode) tab->set_isOn(true);
}

void PopupStageLevel::InitData() {
  // An empty list means the cards are not built yet, so an opening that found no stage data tries
  // again the next time.
  if (!uiList.empty()) return;
  StageDatas* stages = DataManager::StageDatas();
  if (!stages) return;
  for (Stage& stage : stages->list) {
    for (StageLevel& level : stage.levels) {
      engine::GameObject* built = engine::Instantiate(cardPrefab.get(), initTransform.get());
      UISelectStageLevel* card = built ? built->GetComponent<UISelectStageLevel>() : nullptr;
      if (!card) {
        engine::Debug::LogError("PopupStageLevel: the card template has no UISelectStageLevel");
        // The object without a card component is removed, and building stops because every card
        // comes from the same template.
        if (built) engine::Destroy(built);
        return;
      }
      // The card is given the address of the level inside the stage list, and later searches
      // compare such addresses. The levels must therefore stay where they are while the cards
      // exist.
      card->InitData(&level);
      uiList.emplace_back(card);
    }
  }
}

void PopupStageLevel::FillData() {
  const GameMode mode = gameMode();
  StageDatas* stages = DataManager::StageDatas();
  const StageLevel* current = stages ? stages->currentLevel() : nullptr;
  int place = 0;      // the current level's place among the cards shown
  int shown = 0;
  bool found = false;
  for (const engine::Ref<UISelectStageLevel>& ref : uiList) {
    UISelectStageLevel* card = ref.get();
    if (!card) continue;
    const bool show = mode == GameMode::All || card->mode() == mode;
    card->SetActive(show);
    if (!show) continue;
    card->FillData(true);
    if (card->data() == current) {
      // Counts visible cards only: if the mode shows the cards at list positions 1, 4 and 6 and
      // the current level is the last of them, its place is 2.
      place = shown;
      found = true;
    }
    ++shown;
  }
  // A current level hidden by the chosen mode scrolls to the start; without a current level the
  // strip stays where it is.
  if (current) ScrollTo(found ? place : 0);
}

void PopupStageLevel::ScrollTo(int place) {
  engine::Transform* content = contentView.get();
  if (!content) return;
  const float w = gridItemWidth;
  const float distance = w * static_cast<float>(place);
  // Dragging is off while the tween moves the content, as both would set its position; the end of
  // the scroll turns it on again.
  if (engine::ui::ScrollRect* scroll = scrollRect.get()) scroll->horizontal = false;
  engine::Tweens::Kill(content);
  engine::Vector3 start = content->localPosition();
  // With a pitch of 320 and place 3 the distance is 960: the content jumps to x 4800 and travels
  // to -960 in 0.96 s. Place 0 starts and ends at 0 and takes the minimum of 0.125 s.
  start.x = kJumpPitches * distance;
  content->set_localPosition(start);
  const float seconds = engine::Mathf::Clamp(distance * kScrollSecondsPerUnit, kScrollMinSeconds, kScrollMaxSeconds);
  const engine::Ref<PopupStageLevel> self(this);
  engine::DOLocalMoveX(content, -distance, seconds)
      .SetEase(engine::Ease::InOutCubic)
      .SetUpdate(true)
      .OnComplete([self] {
        if (!self) return;
        // The current level is looked up again because it may have changed during the scroll. With
        // no matching card uiSelectLevel keeps its old value.
        StageDatas* stages = DataManager::StageDatas();
        const StageLevel* level = stages ? stages->currentLevel() : nullptr;
        for (const engine::Ref<UISelectStageLevel>& card : self->uiList)
          if (card && card->data() == level) {
            self->uiSelectLevel = card;
            break;
          }
        if (engine::ui::ScrollRect* scroll = self->scrollRect.get()) scroll->horizontal = true;
      });
}

void PopupStageLevel::LateUpdate() {
  const engine::Transform* start = startTransform.get();
  const engine::Transform* end = endTransform.get();
  if (!start || !end) return;
  // Edges and cards are compared in world x, so the distances passed to Fade are world units.
  const float s = start->position().x;
  const float e = end->position().x;
  for (const engine::Ref<UISelectStageLevel>& ref : uiList) {
    UISelectStageLevel* card = ref.get();
    if (!card) continue;
    const float x = card->transform()->position().x;
    if (x < s) {
      Fade(*card, std::abs(x - s), -1.0f);
    } else if (x > e) {
      Fade(*card, std::abs(x - e), 1.0f);
    } else {
      // Undoes what Fade left on a card that has come back between the edges.
      if (engine::ui::CanvasGroup* group = card->canvasGroup.get()) group->set_alpha(1.0f);
      card->transform()->set_localScale(engine::Vector3::one());
      if (engine::Transform* inner = card->contentTransform.get()) inner->set_localPosition(engine::Vector3::zero());
    }
    engine::Transform* inner = card->contentTransform.get();
    if (!inner) continue;
    const engine::ui::CanvasGroup* group = card->canvasGroup.get();
    // Only the content of an invisible card is switched off. The card itself stays active, so it
    // keeps its place in the grid and its position can bring it back.
    const bool visible = card->transform()->localScale().x != 0.0f && (!group || group->alpha() != 0.0f);
    inner->gameObject()->SetActive(visible);
  }
}

void PopupStageLevel::Fade(UISelectStageLevel& card, float distance, float sign) const {
  // The fade is complete one world unit past the edge. At a distance of 0.4 alpha is 0.6, and with
  // a minScale of 0.8 the scale stops at 0.8 instead of 0.6.
  const float f = std::min(distance, 1.0f);
  // A minScale of 1 or more turns the shrinking off.
  if (minScale < 1.0f) {
    const float k = engine::Mathf::Clamp(1.0f - f, minScale, 1.0f);
    card.transform()->set_localScale({k, k, 1.0f});
  }
  if (engine::ui::CanvasGroup* group = card.canvasGroup.get()) group->set_alpha(1.0f - f);
  // Uses the full distance, not the capped one, so the content keeps sliding after the fade is
  // complete: 2.5 units past the right edge put it at x 250, past the left edge at -250.
  if (engine::Transform* inner = card.contentTransform.get())
    inner->set_localPosition({sign * kContentShift * distance, 0.0f, 0.0f});
}

void PopupStageLevel::OnGameStateChanged(GameState current, GameState, const GameStateData&) {
  // Entering Init closes the popup, with no callback to run.
  if (current == GameState::Init) Hide();
}
