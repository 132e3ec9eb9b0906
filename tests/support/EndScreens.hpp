#pragma once
// Plays through the end-of-mission screens as a player would (the game's own presser, one press a
// tick: the revive offer's "no thanks", the reward panel's "no thanks", then the result screen's way
// out): `run(seconds)` advances the game; the call returns once the app has left the result state,
// or throws after `timeoutSeconds` of waiting.
#include <functional>
#include <stdexcept>

#include "content/autoplay/EndScreens.hpp"

namespace tarmac::test {

using autoplay::EndScreenExit;

inline void PressThroughEndScreens(const std::function<void(float)>& run, EndScreenExit exit = EndScreenExit::Next,
                                   float timeoutSeconds = 30.0f) {
  constexpr float kTick = 0.1f;
  for (float waited = 0.0f; waited < timeoutSeconds; waited += kTick) {
    if (!autoplay::InResult()) return;
    autoplay::PressEndScreen(exit);
    run(kTick);
  }
  if (autoplay::InResult()) throw std::runtime_error("the end screens offered no way out in time");
}

}  // namespace tarmac::test
