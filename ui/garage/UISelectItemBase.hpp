#pragma once
// A garage card for items of type T (derived from ItemData): the shared card logic with the item
// held as its own type.
#include "ui/garage/UISelectItemCard.hpp"

template <class T>
class UISelectItemBase : public UISelectItemCard {
 public:
  using ItemType = T;

  T* data() const { return static_cast<T*>(item()); }
  virtual void Init(T* itemToShow) { Bind(itemToShow); }
};
