#pragma once
// The level list of the stage-list flow: one card per level of the catalogue, stage after stage, in
// a horizontal strip filtered by a mode tab and scrolled to the current level, with a carousel
// effect that shrinks and fades the cards past the strip's edges. Choosing a playable card starts
// it (UISelectStageLevel). One instance (`instance`); it hides itself when play is initialised.
//
// The mode filter is kept in the settings store under "gameMode": a fresh install reads as Pvp, the
// All tab's 999 as every level. Without tabs (`showTab` off) every level shows.
//
// The strip scrolls to the current level's place among the cards shown: it jumps five cards' pitch
// per place to the right and glides back to the card; a level the filter hides leaves the strip at
// its start.
#include <functional>
#include <vector>

#include "data/GameMode.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"

class UIAnim;
class UISelectStageLevel;
namespace engine {
class Prefab;
class Transform;
}  // namespace engine
namespace engine::ui {
class GridLayoutGroup;
class ScrollRect;
class Toggle;
class ToggleGroup;
}  // namespace engine::ui

class PopupStageLevel : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  // Designer references.
  engine::Ref<UIAnim> anim;  // its own object's animator when unset
  bool showTab = true;
  engine::Ref<engine::Prefab> cardPrefab;  // its root holds a UISelectStageLevel
  engine::Ref<UISelectStageLevel> uiSelectLevel;  // after each scroll, the card of the current level
  engine::Ref<engine::Transform> initTransform;  // parent of the cards
  engine::Ref<engine::ui::ToggleGroup> toggleGroup;
  engine::Ref<engine::ui::Toggle> timeToggle, trialToggle, destroyToggle, jumpToggle, pvpToggle, allToggle;
  engine::Ref<engine::Transform> startTransform, endTransform;  // left and right edges of the strip
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::Transform> contentView;
  engine::Ref<engine::ui::GridLayoutGroup> gridLayout;
  float gridItemWidth = 200.0f;  // one card's pitch; taken from the grid when there is one
  float minScale = 0.5f;         // the cards' scale at the strip's ends
  std::vector<engine::Ref<UISelectStageLevel>> uiList;

  static PopupStageLevel* instance();
  // Shows the popup; when its showing starts, `onShowStart` then InitData; once shown,
  // `onShowCompelte` then FillData. Nothing without an instance.
  static void Show(Action onShowStart = {}, Action onShowCompelte = {});
  static void Hide(Action onHide = {});

  // The mode filter; reading it shows or hides the tabs.
  GameMode gameMode();
  void set_gameMode(GameMode mode);

  // Builds the cards once.
  void InitData();
  // Filters the cards by the mode and scrolls to the current level.
  void FillData();

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void BindTab(const engine::Ref<engine::ui::Toggle>& toggle, GameMode mode);
  void ScrollTo(int place);
  // The carousel effect on one card past an edge by `distance` world units, on the side `sign`.
  void Fade(UISelectStageLevel& card, float distance, float sign) const;
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);

  GameMode _gameMode = GameMode::All;
};
