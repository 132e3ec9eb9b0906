#include "ui/UiLinks.hpp"

#include "ui/framework/PopupMessage.hpp"
#include "ui/hud/UIToast.hpp"

void UIToastNotice::Show(const std::string& message, float durationAutoHide) {
  UIToast::ShowNotice(message, durationAutoHide);
}

void PopupMessageBox::Show(const std::string& title, const std::string& message,
                           const std::string& contentConfirmButton, Action confirmAction,
                           const std::string& contentCancelButton, Action cancelAction, Action onHide) {
  PopupMessage::Show(title, message, contentConfirmButton, std::move(confirmAction), contentCancelButton,
                     std::move(cancelAction), std::move(onHide));
}
