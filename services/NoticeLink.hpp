#pragma once
// The services' way to the app-wide notice toast, which belongs to the game interface above this
// layer: the interface installs its toast's ShowNotice here when the toast is created and removes it
// when the toast goes. Without a toast a notice only logs the warning "UIToast NULL".
#include <functional>
#include <string>

class NoticeLink {
 public:
  using Shower = std::function<void(const std::string& message, float durationAutoHide)>;

  static void Install(Shower shower);
  static void ShowNotice(const std::string& message, float durationAutoHide);

  // Part of ResetServicesStatics().
  static void ResetStatics();

 private:
  static Shower shower_;
};
