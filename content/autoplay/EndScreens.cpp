/*
 * Turns a wanted way out of the end screens into a click on a named button. PressEndScreen tries
 * the panels in a fixed order and returns at the first click that lands, so screens lying over the
 * result are dealt with on earlier calls.
 */
#include "content/autoplay/EndScreens.hpp"

#include "engine/ui/UiDriver.hpp"
#include "framework/GameStateManager.hpp"

namespace autoplay {
namespace {

bool Press(const char* path) { return static_cast<bool>(engine::ui::UiDriver::TryClick(path)); }

bool PressNext() { return Press("UIEndGame/UIResult/ButtonNoScale") || Press("UIEndGame/UIResult/ButtonScaleFTUE"); }

}  // namespace

bool InResult() {
  const GameState state = GameStateManager::CurrentState();
  return state == GameState::Complete || state == GameState::GameOver;
}

bool PressEndScreen(EndScreenExit exit) {
  // A revive offered after a failure is declined once its "no thanks" shows.
  if (Press("UIRevice/ButtonNoThanks")) return true;
  if (Press("UIEndGame/UIReward/ButtonNoThanks")) return true;
  switch (exit) {
    // Each || tries its second button only when the first could not be pressed, which keeps a call
    // to one press.
    case EndScreenExit::Next: return PressNext();
    case EndScreenExit::WatchAd: return Press("UIEndGame/UIResult/ButtonScaleByAds") || PressNext();
    case EndScreenExit::Restart:
      return Press("UIEndGame/UIResult/ButtonRestart") || Press("UIEndGame/UIResult/ButtonTryAgain");
    case EndScreenExit::Home: return Press("UIEndGame/UIResult/ButtonHome");
  }
  return false;
}

}  // namespace autoplay
