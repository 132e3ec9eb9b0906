#pragma once
// A push button: a click while it is active and interactable runs its onClick listeners.
#include "engine/core/EventSlot.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  void OnPointerClick(PointerEventData& eventData) override;
  // Runs onClick when the button is active and interactable; true when it did.
  bool Press();

  EventSlot<> onClick;
};

}  // namespace engine::ui
