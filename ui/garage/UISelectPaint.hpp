#pragma once
// A paint card: the shared card with the item's picture, which it releases while disabled and
// loads again when enabled.
#include "data/PaintBase.hpp"
#include "ui/garage/UISelectItemBase.hpp"

class UISelectPaint : public UISelectItemBase<PaintBase> {
 public:
  void Fill() override;
  void OnEnable() override;
  void OnDisable() override;
};
