/*
 * Shows and hides the customization popup through its animator, which the static click methods
 * reach by way of the instance that Awake registers.
 */
#include "ui/garage/PopupVehicleCustomization.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/PerRuntime.hpp"
#include "ui/framework/UIAnim.hpp"

namespace {

struct Statics {
  engine::Ref<PopupVehicleCustomization> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

UIAnim* Anim() {
  PopupVehicleCustomization* self = statics().instance.get();
  return self ? self->anim.get() : nullptr;
}

}  // namespace

PopupVehicleCustomization* PopupVehicleCustomization::instance() { return statics().instance.get(); }

void PopupVehicleCustomization::Awake() {
  statics().instance = this;
  if (!anim) anim = GetComponent<UIAnim>();
}

void PopupVehicleCustomization::OnDestroy() {
  // A newer popup that registered in its own Awake keeps the slot when this one is destroyed.
  if (statics().instance == this) statics().instance.reset();
}

void PopupVehicleCustomization::ShowClick() {
  if (UIAnim* a = Anim()) a->Show();
}

void PopupVehicleCustomization::HideClick() {
  if (UIAnim* a = Anim()) a->Hide();
}
