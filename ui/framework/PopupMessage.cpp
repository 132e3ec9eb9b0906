#include "ui/framework/PopupMessage.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBase.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/framework/UIAnimManager.hpp"

namespace {

struct Statics {
  engine::Ref<PopupMessage> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

void SetText(engine::ui::TextBase* label, const std::string& text) {
  if (label) label->set_text(engine::text::ToUpperInvariant(text));
}

// A button whose one listener hides the box, handing `action` to the hide as its completion.
void Answer(engine::ui::Button* button, const engine::Ref<UIAnim>& anim, PopupMessage::Action action,
            const PopupMessage* owner) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.Bind(
      [anim, action = std::move(action)] {
        if (UIAnim* a = anim.get()) a->Hide(action);
      },
      owner);
}

}  // namespace

PopupMessage* PopupMessage::instance() { return statics().instance.get(); }

void PopupMessage::Awake() {
  statics().instance = this;
  if (!anim) anim = GetComponent<UIAnim>();
}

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
  box->pending_.push_back({title, message, contentConfirmButton, std::move(confirmAction), contentCancelButton,
                           std::move(cancelAction), std::move(onHide)});
  box->ShowNext();
}

void PopupMessage::ShowNext() {
  if (pending_.empty()) return;
  UIAnim* box = anim.get();
  if (!box) {
    engine::Debug::LogError("PopupMessage " + name() + " has no animator; " + std::to_string(pending_.size()) +
                            " message(s) dropped");
    pending_.clear();
    return;
  }
  // A box that is up shows the next request when its hide has ended.
  if (box->status() != UIAnimStatus::IsHide) return;
  // The texts and buttons are the request's only once the animator has taken the show.
  if (UIAnimManager::IsBlocked(*box) || !box->Show({}, {}, [self = engine::Ref<PopupMessage>(this),
                                                            onHide = pending_.front().onHide] {
        if (onHide) onHide();
        if (PopupMessage* popup = self.get()) popup->ShowNextLater();
      })) {
    ShowNextLater();
    return;
  }
  Request request = std::move(pending_.front());
  pending_.pop_front();
  Present(std::move(request));
}

// After the current frame's callbacks: the end of a hide runs the pressed button's action and
// deactivates the box after the stored hide action, and a show taken in between would be undone.
void PopupMessage::ShowNextLater() {
  if (retry_ || pending_.empty()) return;
  retry_ = engine::Tweens::DelayedCall(0.0f, [this] {
             retry_.reset();
             ShowNext();
           }).SetTarget(this);
}

void PopupMessage::Present(Request request) {
  SetText(title.get(), request.title);
  SetText(message.get(), request.message);
  Answer(confirmButton.get(), anim, std::move(request.confirmAction), this);
  if (!request.contentConfirmButton.empty()) SetText(contentConfirmButton.get(), request.contentConfirmButton);

  engine::ui::Button* cancel = cancelButton.get();
  if (!cancel) return;
  if (request.cancelAction || !request.contentCancelButton.empty()) {
    SetText(contentCancelButton.get(), request.contentCancelButton);
    cancel->gameObject()->SetActive(true);
    Answer(cancel, anim, std::move(request.cancelAction), this);
  } else {
    cancel->onClick.RemoveAllListeners();
    cancel->gameObject()->SetActive(false);
  }
}
