/*
 * Keeps one form of a car shown at a time. Awake collects the forms, Start or StartCar hides all
 * but the start form, and from then on each change goes through DoSwap, which keeps current in
 * step with what is shown. The police side calls SwapToPolice and SwapToTraffic through the
 * TrafficPoliceSwitch base.
 */
#include "gameplay/police/CarSwaper.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

void CarSwaper::Awake() {
  carForms.clear();
  for (CarSwapable* form : GetComponentsInChildren<CarSwapable>(true)) {
    carForms.emplace_back(form);
    // A controller that is already set is kept.
    if (!form->controller) form->controller = this;
  }
}

void CarSwaper::Start() {
  // DoSwap hides only current, which is not set before the first swap, so the other forms must be
  // hidden here.
  HideOthers();
  DoSwap(startType, false);
}

void CarSwaper::HideOthers() {
  for (const engine::Ref<CarSwapable>& form : carForms)
    if (form && form->type != startType) form->DoHide();
}

void CarSwaper::OnDisable() { StopAllCoroutines(); }

CarSwapable* CarSwaper::DoSwap(CarType type, bool /*force*/) {
  CarSwapable* next = nullptr;
  for (const engine::Ref<CarSwapable>& form : carForms)
    if (form && form->type == type) {
      next = form.get();
      break;
    }
  // Checked before anything is hidden, so a car without the wanted form keeps the one it has.
  if (!next) return nullptr;
  if (CarSwapable* old = current.get()) {
    MoveUnder(*old, *next);
    // Hide must come before show: when the wanted form is already current, both calls go to the
    // same object, and the reverse order would leave it switched off.
    old->DoHide();
  }
  next->DoShow();
  current = next;
  return next;
}

void CarSwaper::MoveUnder(CarSwapable& old, CarSwapable& shown) {
  engine::Transform* from = old.mtransform();
  engine::Transform* to = shown.mtransform();
  if (from == to) return;  // both forms on one object: nothing moves
  if (to->IsChildOf(from)) {
    engine::Debug::LogWarning("CarSwaper: " + old.name() + " stays where it is: moving it under " + shown.name() +
                              " would put it under its own child");
    return;
  }
  from->SetParent(to, true);
}

bool CarSwaper::IsPoliceForm() const { return current && current->type == CarType::PoliceCar; }

// The argument is ignored; startType decides. Null when no form could be shown.
engine::GameObject* CarSwaper::StartCar(int /*type*/) {
  if (!current) HideOthers();  // placed before the switcher's first frame
  DoSwap(startType, false);
  return current ? current->gameObject() : nullptr;
}

engine::Component* CarSwaper::SwapToPolice() {
  CarSwapable* form = DoSwap(CarType::PoliceCar, false);
  return form;
}

void CarSwaper::SwapToTraffic() { DoSwap(CarType::TrafficCar, false); }
