/*
 * Tracks whether a pointer is inside or pressing the widget, and combines its own switch with the
 * canvas groups' answer.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/ui/CanvasGroup.hpp"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowInteraction(gameObject()); }

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button == InputButton::Left) pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button == InputButton::Left) pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData& /*eventData*/) { pointerInside_ = false; }

// Disabled components get no pointer events, so an exit or release could be missed and leave these
// flags set.
void Selectable::OnDisable() {
  pointerInside_ = false;
  pointerDown_ = false;
}

}  // namespace engine::ui
