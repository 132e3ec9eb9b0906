/*
 * Clears the toast's static state through one direct call, UIToast::ResetStatics().
 */
#include "ui/UiStatics.hpp"

#include "ui/framework/PopupMessage.hpp"
#include "ui/hud/UIToast.hpp"

void ResetUiStatics() {
  UIToast::ResetStatics();
}
