#include "gameplay/listeners/GameplayMessageListener.hpp"

#include "gameplay/GameplayController.hpp"

// Subscribed for the whole life, so `registerAwake` may be set after the component is added; a
// listener without it ignores what arrives while it is disabled.
void GameplayMessageListener::Awake() {
  GameplayController::GameplayMessage().Add(this, &GameplayMessageListener::OnMessage);
}

void GameplayMessageListener::OnDestroy() {
  GameplayController::GameplayMessage().Remove(this, &GameplayMessageListener::OnMessage);
}

void GameplayMessageListener::OnMessage(const std::string& message) {
  if (message.empty() || !(registerAwake || isActiveAndEnabled())) return;
  for (const Action& entry : actions)
    if (entry.message == message) entry.action.Invoke();
}
