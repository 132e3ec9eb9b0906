/*
 * Copies pointer events into public fields for a reader to poll; a drag replaces the pending
 * movement instead of adding to it.
 */
#include "ui/showroom/PanTouchArea.hpp"

#include "engine/ui/PointerEventData.hpp"

void PanTouchArea::OnPointerDown(engine::ui::PointerEventData& eventData) {
  isPress = true;
  startPosition = eventData.position;
  currentPos = eventData.position;
}

void PanTouchArea::OnDrag(engine::ui::PointerEventData& eventData) {
  delta = eventData.delta;
  currentPos = eventData.position;
}

void PanTouchArea::OnPointerUp(engine::ui::PointerEventData& /*eventData*/) { isPress = false; }
