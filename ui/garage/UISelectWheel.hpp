#pragma once
// A wheel card: the shared card with the item's picture, which it releases while disabled and
// loads again when enabled.
#include "data/WheelBase.hpp"
#include "ui/garage/UISelectItemBase.hpp"

class UISelectWheel : public UISelectItemBase<WheelBase> {
 public:
  void Fill() override;
  void OnEnable() override;
  void OnDisable() override;
};
