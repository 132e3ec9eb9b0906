/*
 * Draws the wheel's picture after each shared refill, takes it again on enable and releases it on
 * disable.
 */
#include "ui/garage/UISelectWheel.hpp"

void UISelectWheel::Fill() {
  UISelectItemCard::Fill();
  if (WheelBase* shown = data()) ShowPicture(shown->thumbnail());
}

void UISelectWheel::OnEnable() {
  if (WheelBase* shown = data(); shown && thumbnail) ShowPicture(shown->thumbnail());
}

void UISelectWheel::OnDisable() { ReleasePicture(); }
