/*
 * Schedules the event slot that matches a game state. Awake subscribes, and both state changes and
 * OnEnable lead to DoAction, which tags its delayed call with the instance ID; that ID is how a
 * later action or OnDestroy finds the pending call.
 */
#include "gameplay/listeners/GameStateListeners.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/GameStateManager.hpp"

void GameStateListeners::Awake() {
  GameStateManager::OnGameStateChanged().Add(this, &GameStateListeners::OnGameStateChanged);
}

void GameStateListeners::OnEnable() {
  if (actionOnEnable) DoAction(GameStateManager::CurrentState());
}

void GameStateListeners::OnDestroy() {
  GameStateManager::OnGameStateChanged().Remove(this, &GameStateListeners::OnGameStateChanged);
  // Keeps a pending call from outliving the component.
  engine::Tweens::Kill(GetInstanceID());
}

void GameStateListeners::OnGameStateChanged(GameState current, GameState /*last*/, const GameStateData& /*data*/) {
  DoAction(current);
}

void GameStateListeners::DoAction(GameState state) {
  auto entry = std::ranges::find_if(events, [state](const GameStateEvent& e) { return e.state == state; });
  // A state without an entry or bindings returns before the kill, so a pending action keeps its
  // own timer.
  if (entry == events.end() || entry->action.Count() == 0) return;
  engine::Debug::Log(name() + " action on " + ToString(state) + " (" + std::to_string(entry->action.Count()) +
                     " bound)");
  engine::Tweens::Kill(GetInstanceID(), true);  // the pending action runs now
  // Scheduled after the kill, which would otherwise hit this call too, as both use one ID. With
  // delays of 0.5 s and a second state 0.2 s after the first, the actions run at 0.2 s and 0.7 s.
  // The slot is captured by copy, so later changes to `events` do not affect the call.
  engine::Tweens::DelayedCall(entry->delay, [action = entry->action] { action.Invoke(); }).SetId(GetInstanceID());
}
