#pragma once
// How framework code shows the app-wide notice toast without reaching up into the interface layer:
// the interface installs its toast as the presenter while it exists. Without one, a notice only logs
// the warning "UIToast NULL", as the toast itself does when it has no instance.
#include <functional>
#include <string>

class NoticeToast {
 public:
  // (message, seconds shown)
  using Presenter = std::function<void(const std::string& message, float durationAutoHide)>;

  static void SetPresenter(Presenter presenter);
  static void ShowNotice(const std::string& message, float durationAutoHide);

  // Forgets the presenter.
  static void ResetStatics();

 private:
  static Presenter presenter_;
};
