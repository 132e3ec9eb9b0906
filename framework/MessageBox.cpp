/*
 * Passes a message request to the box that is wired at the moment of the call.
 */
#include "framework/MessageBox.hpp"

#include "engine/core/Log.hpp"
#include "framework/Wiring.hpp"

void MessageBox::ShowMessage(const std::string& title, const std::string& message,
                             const std::string& contentConfirmButton, Action confirmAction,
                             const std::string& contentCancelButton, Action cancelAction, Action onHide) {
  MessageBox* box = Wiring<MessageBox>::Get();
  if (!box) {
    engine::Debug::LogError("PopupMessage NULL");
    // The request is dropped, not queued, and none of its actions run, so a caller waiting on
    // onHide gets no call.
    return;
  }
  box->Show(title, message, contentConfirmButton, std::move(confirmAction), contentCancelButton,
            std::move(cancelAction), std::move(onHide));
}
