#pragma once
// The app-wide message box as the layers below the interface see it: a title, a message, a confirm and
// a cancel button, each with an optional action that runs after the box has hidden. The interface
// implements it and the composition root wires it (framework/Wiring.hpp). Unwired, nothing shows and
// the error "PopupMessage NULL" is logged, as the box itself does when it has no instance.
#include <functional>
#include <string>

class MessageBox {
 public:
  using Action = std::function<void()>;

  virtual ~MessageBox() = default;
  virtual void Show(const std::string& title, const std::string& message, const std::string& contentConfirmButton,
                    Action confirmAction, const std::string& contentCancelButton, Action cancelAction,
                    Action onHide) = 0;

  // Shows the wired box.
  static void ShowMessage(const std::string& title, const std::string& message,
                          const std::string& contentConfirmButton = "", Action confirmAction = {},
                          const std::string& contentCancelButton = "", Action cancelAction = {}, Action onHide = {});
};
