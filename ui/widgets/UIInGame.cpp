/*
 * Passes play statistics on to the widgets of the level panel. Awake subscribes to the game state
 * and statistics events, and each handler forwards its value to one widget, if that widget is set.
 * The level texts are not event-driven: OnEnable reads them from the user data and the current
 * level each time the panel opens.
 */
#include "ui/widgets/UIInGame.hpp"

#include <string>

#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/GameStats.hpp"
#include "data/StageDatas.hpp"
#include "data/StageLevel.hpp"
#include "data/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/ui/TextBase.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/GameStateManager.hpp"
#include "ui/widgets/UILevelProcess.hpp"
#include "ui/widgets/UIRankInfo.hpp"
#include "ui/widgets/UISpeedInfo.hpp"

// Subscriptions last from Awake to OnDestroy, not from enable to disable, so the widgets keep
// receiving values while the panel is hidden. Each Add here needs its matching Remove in
// OnDestroy, or the event would keep calling a destroyed panel.
void UIInGame::Awake() {
  GameStateManager::OnGameStateChanged().Add(this, &UIInGame::OnGameStateChanged);
  GameStatsBase::OnProcessChanged().Add(this, &UIInGame::OnProcessChanged);
  GameStatsBase::OnRankChanged().Add(this, &UIInGame::OnRankChanged);
  GameStats::OnSpeedChanged().Add(this, &UIInGame::OnSpeedChanged);
  GameStats::OnSpeedMaxChanged().Add(this, &UIInGame::OnSpeedMaxChanged);
  if (engine::ui::Toggle* toggle = hideUiToggle.get()) toggle->onValueChanged.Bind(this, &UIInGame::ShowHideUI);
}

void UIInGame::OnDestroy() {
  GameStateManager::OnGameStateChanged().Remove(this, &UIInGame::OnGameStateChanged);
  GameStatsBase::OnProcessChanged().Remove(this, &UIInGame::OnProcessChanged);
  GameStatsBase::OnRankChanged().Remove(this, &UIInGame::OnRankChanged);
  GameStats::OnSpeedChanged().Remove(this, &UIInGame::OnSpeedChanged);
  GameStats::OnSpeedMaxChanged().Remove(this, &UIInGame::OnSpeedMaxChanged);
}

// The level list names a level by its description; the quick flow counts levels by wins.
void UIInGame::OnEnable() {
  const UserData* user = DataManager::UserData();
  StageDatas* stages = DataManager::StageDatas();
  const StageLevel* level = stages ? stages->currentLevel() : nullptr;
  // Without user data or a current level both labels keep the text they had.
  if (!user || !level) return;
  const GameConfig* config = DataManager::GameConfig();
  if (engine::ui::TextBase* name = levelName.get()) {
    const bool stageList = config && config->gameFlowMode() == GameFlowMode::StageList;
    // The level number is the one being played, one more than the wins: after 4 wins it is 5,
    // padded with zeros by the format. A missing configuration also takes this branch.
    name->set_text(stageList ? level->description : "LEVEL " + engine::text::ToString(user->totalWin + 1, "#000"));
  }
  if (engine::ui::TextBase* description = levelDescription.get()) description->set_text(level->description);
}

void UIInGame::ShowHideUI(bool isHide) {
  // The toggle means "hide", so its value is inverted: on deactivates the listed objects, off
  // activates them all, whatever state they were in before.
  for (const auto& ref : hideGOs)
    if (engine::GameObject* go = ref.get()) go->SetActive(!isHide);
}

void UIInGame::OnGameStateChanged(GameState current, GameState, const GameStateData&) {
  // Only Init resets the bar; in other states the progress stays at the last value reported by the
  // statistics.
  if (current != GameState::Init) return;
  if (UILevelProcess* process = levelProcess.get()) process->set_process(0.0f);
}

void UIInGame::OnProcessChanged(float value) {
  if (UILevelProcess* process = levelProcess.get()) process->set_process(value);
}

void UIInGame::OnRankChanged(std::int32_t value) {
  if (UIRankInfo* rank = rankInfo.get()) rank->set_rank(value);
}

void UIInGame::OnSpeedChanged(float value) {
  if (UISpeedInfo* speed = speedInfo.get()) speed->set_speed(value);
}

void UIInGame::OnSpeedMaxChanged(float value) {
  if (UISpeedInfo* speed = speedInfo.get()) speed->set_speedMax(value);
}
