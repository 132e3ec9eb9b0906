#pragma once
// The app-wide notice toast as the layers below the interface see it: the interface implements it
// and the composition root wires it (framework/Wiring.hpp). Unwired, a notice only logs the warning
// "UIToast NULL", as the toast itself does when it has no instance.
#include <string>

class NoticeToast {
 public:
  virtual ~NoticeToast() = default;
  virtual void Show(const std::string& message, float durationAutoHide) = 0;

  // Shows `message` for `durationAutoHide` seconds through the wired toast.
  static void ShowNotice(const std::string& message, float durationAutoHide);
};
