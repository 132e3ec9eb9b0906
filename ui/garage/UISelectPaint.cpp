/*
 * Draws the paint's picture after each shared refill, takes it again on enable and releases it on
 * disable.
 */
#include "ui/garage/UISelectPaint.hpp"

void UISelectPaint::Fill() {
  UISelectItemCard::Fill();
  if (PaintBase* shown = data()) ShowPicture(shown->thumbnail());
}

void UISelectPaint::OnEnable() {
  if (PaintBase* shown = data(); shown && thumbnail) ShowPicture(shown->thumbnail());
}

void UISelectPaint::OnDisable() { ReleasePicture(); }
