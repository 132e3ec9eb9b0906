/*
 * Sends left clicks through Press, so pointer and direct calls pass the same active and
 * interactable checks.
 */
#include "engine/ui/Button.hpp"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  Press();
}

bool Button::Press() {
  if (!IsActive() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine::ui
