#pragma once
// The loading overlay as the gameplay layer sees it: the ads layer's overlay (AdsToast) implements it
// and the composition root wires it (framework/Wiring.hpp). Unwired, each call logs the warning
// "AdsToast NULL" and does nothing, as the overlay does without an instance.
#include <string>

class LoadingOverlay {
 public:
  virtual ~LoadingOverlay() = default;
  // Shows the overlay with `message` (empty: the overlay's next configured message), its bar filling
  // over `durationAutoHide` seconds, after which it hides itself.
  virtual void ShowLoading(const std::string& message, float durationAutoHide) = 0;
  // Fills the bar over 0.25 s of real time, then hides the overlay.
  virtual void HideLoading() = 0;

  // Through the wired overlay.
  static void Show(const std::string& message, float durationAutoHide);
  static void Hide();
};
