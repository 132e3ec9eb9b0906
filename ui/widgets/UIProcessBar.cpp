/*
 * Static calls drive the one bar registered in the per-runtime `Statics`. Awake registers it and
 * switches it off, Show brings it up with a title, Update fills it and Hide switches it off again.
 * A hidden bar stays registered, so Show can still find it.
 */
#include "ui/widgets/UIProcessBar.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBase.hpp"

namespace {

struct Statics {
  engine::Ref<UIProcessBar> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

}  // namespace

UIProcessBar* UIProcessBar::instance() { return statics().instance.get(); }

void UIProcessBar::Awake() {
  statics().instance = this;
  // A filler set beforehand is kept, and the child count is checked so that GetChild(0) is not
  // asked for a missing child.
  if (!imageFiller && transform()->childCount() > 0)
    imageFiller = transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>();
  gameObject()->SetActive(false);
}

void UIProcessBar::OnDestroy() {
  // A later bar may have taken the slot, so only the registered one clears it.
  if (statics().instance == this) statics().instance.reset();
}

void UIProcessBar::set_Value(float value) {
  _value = value;
  if (engine::ui::Image* filler = imageFiller.get()) filler->set_fillAmount(value);
}

void UIProcessBar::Show(const std::string& title) {
  UIProcessBar* self = instance();
  if (!self) return;
  self->gameObject()->SetActive(true);
  self->_value = 0.0f;
  if (engine::ui::TextBase* label = self->titleText.get()) label->set_text(title);
}

void UIProcessBar::Update(float p) {
  if (UIProcessBar* self = instance()) self->set_Value(p);
}

void UIProcessBar::Hide() {
  if (UIProcessBar* self = instance()) self->gameObject()->SetActive(false);
}
