/*
 * Passes the controller's new mode data to designer slots, subscribed from Awake to OnDestroy, so
 * a disabled component still reacts.
 */
#include "gameplay/listeners/GameplayModeChangeListener.hpp"

#include <string>

#include "data/EnumNames.hpp"
#include "engine/core/Log.hpp"

void GameplayModeChangeListener::Awake() {
  GameplayController::OnModeDataChanged().Add(this, &GameplayModeChangeListener::OnModeDataChanged);
}

void GameplayModeChangeListener::OnDestroy() {
  // The event is reached through a static call and can outlive this component, so the handler must
  // be removed here.
  GameplayController::OnModeDataChanged().Remove(this, &GameplayModeChangeListener::OnModeDataChanged);
}

void GameplayModeChangeListener::OnModeDataChanged(const GameplayController::ModeData& data) {
  engine::Debug::Log("GameplayModeChangeListener: ModeData(mode " + ToString(data.mode) + ", lap " +
                     std::to_string(data.lap) + ", targets " + std::to_string(data.targets.size()) + ")");
  for (const Action& entry : actions) (entry.mode == data.mode ? entry.DoAction : entry.ElseAction).Invoke();
}
