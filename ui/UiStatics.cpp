#include "ui/UiStatics.hpp"

#include "ui/framework/PopupMessage.hpp"

void ResetUiStatics() {
  PopupMessage::ResetStatics();
}
