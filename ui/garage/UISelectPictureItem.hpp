#pragma once
// A card whose picture is the item's own resource (ItemBase::thumbnail): shown on every refill,
// given back while the card is disabled and taken again when it is enabled.
#include "ui/garage/UISelectItemBase.hpp"

template <class T>
class UISelectPictureItem : public UISelectItemBase<T> {
 public:
  void Fill() override {
    UISelectItemCard::Fill();
    if (T* shown = this->data()) this->ShowPicture(shown->thumbnail());
  }
  void OnEnable() override {
    if (T* shown = this->data(); shown && this->thumbnail) this->ShowPicture(shown->thumbnail());
  }
  void OnDisable() override { this->ReleasePicture(); }
};
