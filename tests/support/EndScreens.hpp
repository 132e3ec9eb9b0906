#pragma once
// Plays through the end-of-mission screens as a player would, pressing what they offer through the
// UI driver: the revive popup's "no thanks", the reward panel's "no thanks" (skipping the item), then
// the result screen's way out.
// `run(seconds)` advances the game; the call returns once the app has left the result state, or
// throws after `timeoutSeconds` of waiting.
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/ui/UiDriver.hpp"
#include "framework/GameStateManager.hpp"

namespace tarmac::test {

enum class EndScreenExit {
  Next,     // the plain total ("no thanks"), or the free tripling on the first play
  Restart,  // "restart" after a failure, "try again" after a success below first place
  Home,
};

inline void PressThroughEndScreens(const std::function<void(float)>& run, EndScreenExit exit = EndScreenExit::Next,
                                   float timeoutSeconds = 30.0f) {
  using engine::ui::UiDriver;
  auto inResult = [] {
    const GameState state = GameStateManager::CurrentState();
    return state == GameState::Complete || state == GameState::GameOver;
  };
  auto press = [](const char* path) { return static_cast<bool>(UiDriver::TryClick(path)); };
  constexpr float kTick = 0.1f;
  for (float waited = 0.0f; waited < timeoutSeconds; waited += kTick) {
    if (!inResult()) return;
    // A revive offered after a failure is declined once its "no thanks" shows.
    if (press("UIRevice/ButtonNoThanks")) {
      run(kTick);
      continue;
    }
    if (!press("UIEndGame/UIReward/ButtonNoThanks")) {
      switch (exit) {
        case EndScreenExit::Next:
          if (!press("UIEndGame/UIResult/ButtonNoScale")) press("UIEndGame/UIResult/ButtonScaleFTUE");
          break;
        case EndScreenExit::Restart:
          if (!press("UIEndGame/UIResult/ButtonRestart")) press("UIEndGame/UIResult/ButtonTryAgain");
          break;
        case EndScreenExit::Home:
          press("UIEndGame/UIResult/ButtonHome");
          break;
      }
    }
    run(kTick);
  }
  if (inResult()) throw std::runtime_error("the end screens offered no way out in time");
}

}  // namespace tarmac::test
