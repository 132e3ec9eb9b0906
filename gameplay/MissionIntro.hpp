#pragma once
// What mission preparation shows before the race starts: the one-line banner with the stage's
// description and the start countdown. The interface implements it and the composition root wires
// it (framework/Wiring.hpp). Unwired, nothing is shown; the preparation keeps the countdown's time.
#include <string>

class MissionIntro {
 public:
  virtual ~MissionIntro() = default;
  // The banner with `text` for `seconds`.
  virtual void ShowBanner(const std::string& text, float seconds) = 0;
  // The countdown over `seconds`, then the "GO" animation and sound.
  virtual void StartCountdown(float seconds) = 0;
};
