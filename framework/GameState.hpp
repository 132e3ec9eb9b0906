#pragma once
// The app-wide game state. The numbers are stored and compared as integers, so they never change.
#include <string>

enum class GameState : int {
  None = 0,
  Main = 1,
  Load = 2,
  Init = 3,
  Ready = 4,
  Play = 5,
  Pause = 6,
  ReviceContinue = 7,
  ReviceCheckPoint = 8,
  WaitGameOver = 9,
  GameOver = 10,
  WaitComplete = 11,
  Complete = 12,
  Restart = 13,
  Next = 14,
  Shop = 15,
  Tutorial = 16,
  Other = 999,
};

// The enumeration name ("Play"); a value outside the enumeration gives its number ("42").
std::string ToString(GameState state);

// True in the states of a mission's end: its result announced (WaitComplete, WaitGameOver) or shown
// (Complete, GameOver).
bool IsMissionEnd(GameState state);
