#include "ui/framework/PopupMessage.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/text/TextCase.hpp"

namespace {
struct Statics {
  engine::Ref<PopupMessage> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }
}  // namespace

PopupMessage* PopupMessage::instance() { return statics().instance.get(); }

void PopupMessage::Awake() { statics().instance = this; }

void PopupMessage::OnDestroy() {
  if (statics().instance == this) statics().instance.reset();
}

void PopupMessage::Show(const std::string& title, const std::string& message, const std::string& contentConfirmButton,
                        Action confirmAction, const std::string& contentCancelButton, Action cancelAction,
                        Action onHide) {
  PopupMessage* box = instance();
  if (!box) {
    engine::Debug::LogError("PopupMessage NULL");
    return;
  }
  using engine::text::ToUpperInvariant;
  box->title_ = ToUpperInvariant(title);
  box->message_ = ToUpperInvariant(message);
  if (!contentConfirmButton.empty()) box->confirmText_ = ToUpperInvariant(contentConfirmButton);
  box->cancelShown_ = cancelAction || !contentCancelButton.empty();
  if (box->cancelShown_) box->cancelText_ = ToUpperInvariant(contentCancelButton);
  box->confirmAction_ = std::move(confirmAction);
  box->cancelAction_ = std::move(cancelAction);
  box->onHide_ = std::move(onHide);
  box->isShowing_ = true;
}

void PopupMessage::Confirm() { Answer(std::move(confirmAction_)); }

void PopupMessage::Cancel() {
  if (cancelShown_) Answer(std::move(cancelAction_));
}

void PopupMessage::Answer(Action action) {
  if (!isShowing_) return;
  isShowing_ = false;
  Action onHide = std::move(onHide_);
  confirmAction_ = {};
  cancelAction_ = {};
  if (onHide) onHide();
  if (action) action();
}
