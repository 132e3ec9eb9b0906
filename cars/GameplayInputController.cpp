/*
 * Routes input from interchangeable layouts into one fixed set of event slots. Listeners subscribe
 * to the switcher's slots through the static getters, and each style change hands those same slots
 * to the newly shown controller, so subscriptions outlast a switch. Awake must have registered the
 * instance before the static calls have any effect.
 */
#include "cars/GameplayInputController.hpp"

#include <cstddef>

#include "engine/core/PerRuntime.hpp"

namespace {

struct Statics {
  engine::Ref<GameplayInputController> instance;
};

GameplayInputController* Instance() {
  // Find may give null, which reads as no instance; Awake uses Get, which yields a reference it
  // can write to.
  const Statics* s = engine::PerRuntime<Statics>::Find();
  return s ? s->instance.get() : nullptr;
}

}  // namespace

GameplayInputController* GameplayInputController::instance() { return Instance(); }

void GameplayInputController::SwitchStyle(ControlStyle style) {
  GameplayInputController* switcher = Instance();
  if (!switcher) return;
  switcher->style = style;
  switcher->ChangeControlStype(style);
}

void GameplayInputController::ChangeControlStype(ControlStyle chosen) {
  const auto index = static_cast<std::size_t>(chosen);
  // The unsigned cast turns a negative style into a huge index, so one comparison rejects both
  // ends. It comes before the loop, so a refused style leaves the current layout showing.
  if (index >= carUIControllers.size()) return;
  for (std::size_t i = 0; i < carUIControllers.size(); ++i)
    if (engine::GameObject* layout = carUIControllers[i].get()) layout->SetActive(i == index);
  engine::GameObject* shown = carUIControllers[index].get();
  // Assigned even when nothing is found, so the handle never keeps naming the controller of a
  // layout just hidden.
  currentController = shown ? shown->GetComponent<ICarUIController>() : nullptr;
  ICarUIController* controller = currentController.get();
  if (!controller) return;
  controller->set_OnDirectionUpdate(OnDirectionUpdate);
  controller->set_OnBrakeEvent(OnBrakeEvent);
  controller->set_BoosterActive(BoosterActive);
  // The throttle state is not handed over as a slot; its present value is announced once here, so
  // listeners learn what the new layout holds.
  OnAccelerationEvent->Invoke(controller->isAcceleration());
}

engine::EventSlot<engine::Vector2>* GameplayInputController::GetOnDirectionUpdate() {
  GameplayInputController* s = Instance();
  // The pointer is borrowed from a shared slot: the caller must not delete it, and it does not
  // keep the slot alive.
  return s ? s->OnDirectionUpdate.get() : nullptr;
}

engine::EventSlot<bool>* GameplayInputController::GetOnAccelerationEvent() {
  GameplayInputController* s = Instance();
  return s ? s->OnAccelerationEvent.get() : nullptr;
}

engine::EventSlot<bool>* GameplayInputController::GetOnBrakeEvent() {
  GameplayInputController* s = Instance();
  return s ? s->OnBrakeEvent.get() : nullptr;
}

engine::EventSlot<>* GameplayInputController::BoosterActiveEvent() {
  GameplayInputController* s = Instance();
  return s ? s->BoosterActive.get() : nullptr;
}

engine::Vector2 GameplayInputController::axis() {
  GameplayInputController* s = Instance();
  return s ? s->axis_ : engine::Vector2{};
}

engine::Vector2 GameplayInputController::delta() {
  GameplayInputController* s = Instance();
  return s ? s->delta_ : engine::Vector2{};
}

void GameplayInputController::Awake() { engine::PerRuntime<Statics>::Get().instance = this; }

// A style chosen through SwitchStyle before this point is already in the field, so Start applies
// it again rather than undoing it.
void GameplayInputController::Start() { ChangeControlStype(style); }
