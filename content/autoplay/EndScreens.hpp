#pragma once
// Presses what the end-of-mission screens offer, one press a call, as a player would through the
// UI driver: the reward panel's "no thanks" (skipping the item), then the result screen's way out.
// A caller steps the game between calls until the app has left the result state.
namespace autoplay {

enum class EndScreenExit {
  Next,       // the plain total ("no thanks"), or the free tripling on the first play
  WatchAd,    // the tripling by a rewarded video, else as Next
  Restart,    // "restart" after a failure, "try again" after a success below first place
  Home,
};

// True while the app shows a mission's result (GameState Complete or GameOver).
bool InResult();
// One press toward `exit`; false when nothing on screen could be pressed this time.
bool PressEndScreen(EndScreenExit exit);

}  // namespace autoplay
