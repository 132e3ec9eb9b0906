/*
 * Relays the controller's state changes to designer slots, subscribed from Awake to OnDestroy, so
 * disabling the component does not mute it.
 */
#include "gameplay/listeners/GameplayStateListenner.hpp"

void GameplayStateListenner::Awake() {
  GameplayController::OnStateChanged().Add(this, &GameplayStateListenner::OnStateChanged);
}

void GameplayStateListenner::OnDestroy() {
  GameplayController::OnStateChanged().Remove(this, &GameplayStateListenner::OnStateChanged);
}

// The previous state is ignored: an entry cannot depend on where the change came from.
void GameplayStateListenner::OnStateChanged(GameplayController::State current, GameplayController::State /*last*/) {
  for (const Data& entry : listeners)
    if (entry.state == current) entry.trigger.Invoke(current);
}
