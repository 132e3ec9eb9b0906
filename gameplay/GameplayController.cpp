#include "gameplay/GameplayController.hpp"

#include "data/DataManager.hpp"
#include "data/StageDatas.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Ref.hpp"

namespace {

struct Statics {
  engine::Ref<GameplayController> instance;
  engine::Event<GameplayController::State, GameplayController::State> onStateChanged;
  engine::Event<const GameplayController::ModeData&> onModeDataChanged;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

}  // namespace

GameplayController* GameplayController::instance() { return statics().instance.get(); }

engine::Event<GameplayController::State, GameplayController::State>& GameplayController::OnStateChanged() {
  return statics().onStateChanged;
}

engine::Event<const GameplayController::ModeData&>& GameplayController::OnModeDataChanged() {
  return statics().onModeDataChanged;
}

void GameplayController::SetState(State state) {
  if (GameplayController* self = instance()) self->set_currentState(state);
}

void GameplayController::set_currentState(State value) {
  if (value == _currentState) return;
  lastState = _currentState;
  _currentState = value;
  OnStateChanged().Invoke(value, lastState);
}

void GameplayController::Awake() { statics().instance = this; }

void GameplayController::Start() { SetupModeData(); }

void GameplayController::OnDestroy() {
  StopTimeSlow();
  if (statics().instance.get() == this) statics().instance = nullptr;
}

void GameplayController::SetupModeData() {
  ::StageDatas* stages = DataManager::StageDatas();
  if (!stages || stages->list.empty() || stages->list.front().levels.empty()) {
    engine::Debug::LogWarning("GameplayController: no first level to take the mode data from");
    return;
  }
  const StageLevel& level = stages->list.front().levels.front();
  mode = ModeData{};
  mode.SetupTarget(level);
  OnModeDataChanged().Invoke(mode);
}
