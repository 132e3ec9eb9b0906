#include "engine/ui/Toggle.hpp"

#include "engine/ui/ToggleGroup.hpp"

namespace engine::ui {

void Toggle::set_group(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = Ref<ToggleGroup>(g);
  if (g && IsActive()) {
    g->Register(this);
    if (isOn_) g->NotifyToggleOn(this, true);
  }
}

void Toggle::set_graphic(Graphic* g) {
  graphic_ = Ref<Graphic>(g);
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.get()) {
    g->Register(this);
    // One coming back on takes over from the one that is on now.
    if (isOn_) g->NotifyToggleOn(this, true);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
  Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && IsActive()) {
    // The last toggle on in a group that does not allow none stays on (and still reports it).
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

}  // namespace engine::ui
