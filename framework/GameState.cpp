/*
 * Gives a game state its text form, used in the state-change log, and tells whether it belongs to
 * a mission's end.
 */
#include "framework/GameState.hpp"

std::string ToString(GameState state) {
  // There is no default case, so a number outside the enumeration drops out of the switch and is
  // printed as digits.
  switch (state) {
    case GameState::None: return "None";
    case GameState::Main: return "Main";
    case GameState::Load: return "Load";
    case GameState::Init: return "Init";
    case GameState::Ready: return "Ready";
    case GameState::Play: return "Play";
    case GameState::Pause: return "Pause";
    case GameState::ReviceContinue: return "ReviceContinue";
    case GameState::ReviceCheckPoint: return "ReviceCheckPoint";
    case GameState::WaitGameOver: return "WaitGameOver";
    case GameState::GameOver: return "GameOver";
    case GameState::WaitComplete: return "WaitComplete";
    case GameState::Complete: return "Complete";
    case GameState::Restart: return "Restart";
    case GameState::Next: return "Next";
    case GameState::Shop: return "Shop";
    case GameState::Tutorial: return "Tutorial";
    case GameState::Other: return "Other";
  }
  return std::to_string(static_cast<int>(state));
}

// True for the values 9 to 12; the default covers the remaining states and also numbers outside
// the enumeration.
bool IsMissionEnd(GameState state) {
  switch (state) {
    case GameState::WaitGameOver:
    case GameState::GameOver:
    case GameState::WaitComplete:
    case GameState::Complete:
      return true;
    default:
      return false;
  }
}
