/*
 * Flashes one registered overlay from white to clear, then hands control back to the caller.
 * Splash finds the instance that Awake stored and hid, shows it, and leaves the rest to the
 * tween's completion callback.
 */
#include "ui/widgets/UISpeedCamera.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/WidgetTweens.hpp"

namespace {

struct Statics {
  engine::Ref<UISpeedCamera> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

}  // namespace

UISpeedCamera* UISpeedCamera::instance() { return statics().instance.get(); }

void UISpeedCamera::Awake() {
  statics().instance = this;
  gameObject()->SetActive(false);
}

void UISpeedCamera::OnDestroy() {
  if (statics().instance == this) statics().instance.reset();
}

void UISpeedCamera::Splash(std::function<void()> onHide) {
  UISpeedCamera* self = instance();
  if (!self) return;
  engine::ui::Image* image = self->splast.get();
  // A flash still running ends first, so its continuation is not lost.
  if (image) engine::Tweens::Kill(image, true);
  // Comes after the kill, because completing an earlier flash hides this same object.
  self->gameObject()->SetActive(true);
  // The callback holds a reference it can test, since the overlay may be destroyed before the fade
  // ends.
  engine::Ref<UISpeedCamera> flash(self);
  auto finish = [flash, onHide = std::move(onHide)] {
    if (onHide) onHide();
    if (UISpeedCamera* still = flash.get()) still->gameObject()->SetActive(false);
  };
  // With no image to fade, the continuation runs at once, inside this call.
  if (!image) {
    finish();
    return;
  }
  image->set_color(engine::Color::white());
  engine::ui::DOColor(image, engine::Color::clear(), kFadeSeconds)
      .SetUpdate(true)
      .OnComplete(std::move(finish));
}
