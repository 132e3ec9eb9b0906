#pragma once
// The paint catalogue: the body colours the player buys in the garage, saved and restored with the
// generic item records. Vehicles name their chosen paint by its `name`, so names are unique here.
#include <cstdint>

#include "data/CosmeticPrices.hpp"
#include "data/ItemDatas.hpp"
#include "data/PaintBase.hpp"
#include "engine/render/Sprite.hpp"

class PaintDatas : public ItemDatas<PaintBase> {
 public:
  std::int32_t priceBase = 100;  // unit of the price generation

  PaintDatas Clone() const { return *this; }

  // Generation tool: currency and price of every paint from its position (cosmetic_prices).
  void ForceData() { cosmetic_prices::Apply(list, priceBase, /*withTemplate=*/false); }
  // The generic reset, then UpdateIndex and ForceData.
  void ResetData() override {
    ItemDatas<PaintBase>::ResetData();
    UpdateIndex();
    ForceData();
  }
  // Designer tool: every paint is named after its card picture (a paint without one keeps its name).
  void UpdateByMaterial() {
    for (PaintBase& paint : list)
      if (const engine::Sprite* picture = paint.thumbnail()) paint.name = picture->name();
  }

  static void DesignMembers(auto& self, auto& v) {
    v("priceBase", self.priceBase);
    ItemDatas<PaintBase>::DesignMembers(self, v);
  }
};
