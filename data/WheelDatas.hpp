#pragma once
// The wheel catalogue: the wheel models the player buys in the garage, saved and restored with the
// generic item records. Vehicles name their chosen wheel by its `name`, so names are unique here.
#include <cstdint>

#include "data/CosmeticPrices.hpp"
#include "data/ItemDatas.hpp"
#include "data/WheelBase.hpp"

class WheelDatas : public ItemDatas<WheelBase> {
 public:
  std::int32_t priceBase = 250;  // unit of the price generation

  WheelDatas Clone() const { return *this; }

  // Generation tool: currency and price of every wheel from its position (cosmetic_prices).
  void ForceData() { cosmetic_prices::Apply(list, priceBase, /*withTemplate=*/true); }
  // The generic reset, then UpdateIndex and ForceData.
  void ResetData() override {
    ItemDatas<WheelBase>::ResetData();
    UpdateIndex();
    ForceData();
  }

  static void DesignMembers(auto& self, auto& v) {
    v("priceBase", self.priceBase);
    ItemDatas<WheelBase>::DesignMembers(self, v);
  }
};
