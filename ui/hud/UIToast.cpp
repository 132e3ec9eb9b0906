/*
 * Holds the state of a single notice and counts it down; the code here draws nothing, it only
 * keeps what the getters report. Both public shows end in Show, which writes the fields of the
 * registered instance, and Update takes real time off until the notice ends.
 */
#include "ui/hud/UIToast.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/TextCase.hpp"

namespace {
struct Statics {
  engine::Ref<UIToast> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }
}  // namespace

UIToast* UIToast::instance() { return statics().instance.get(); }

void UIToast::Awake() { statics().instance = this; }

void UIToast::OnDestroy() {
  if (statics().instance == this) statics().instance.reset();
}

void UIToast::ShowNotice(const std::string& message, float durationAutoHide, engine::Sprite* icon) {
  Show(message, false, durationAutoHide, icon);
}

void UIToast::ShowLoading(const std::string& message, float durationAutoHide, engine::Sprite* icon) {
  Show(message, true, durationAutoHide, icon);
}

void UIToast::Show(const std::string& message, bool disableTouch, float durationAutoHide, engine::Sprite* icon) {
  UIToast* toast = instance();
  if (!toast) {
    engine::Debug::LogWarning("UIToast NULL");
    return;
  }
  using engine::text::ToLowerInvariant;
  // A repeat returns before any field is written, so a 2 s notice repeated after 1.5 s still ends
  // at 2 s.
  if (toast->isShowing_ && ToLowerInvariant(toast->message_) == ToLowerInvariant(message)) return;
  toast->message_ = message;
  toast->disableTouch_ = disableTouch;
  toast->icon_ = icon;
  // Counts down: this is the time left, and zero or less ends the notice at the next Update.
  toast->elapsedTime_ = durationAutoHide;
  toast->isShowing_ = true;
}

void UIToast::Update() {
  if (!isShowing_) return;
  elapsedTime_ -= engine::Time::unscaledDeltaTime();
  if (elapsedTime_ <= 0.0f) isShowing_ = false;
}
