#pragma once
// The glass catalogue, a designer asset that the data hub does not copy.
#include "data/GlassBase.hpp"
#include "data/ItemDatas.hpp"

class GlassDatas : public ItemDatas<GlassBase> {
 public:
  GlassDatas Clone() const { return *this; }

  // The generic reset and UpdateIndex; then no glass is unlocked, owned, selected or opened.
  void ResetData() override {
    ItemDatas<GlassBase>::ResetData();
    UpdateIndex();
    for (GlassBase& glass : list) {
      glass.isUnlocked = false;
      glass.isOwner = false;
      glass.isSelected = false;
      glass.count = 0;
    }
  }
  // Designer tool: every glass is named after its material (a glass without one keeps its name).
  void UpdateByMaterial() {
    for (GlassBase& glass : list)
      if (const engine::Material* material = glass.material.get()) glass.name = material->name();
  }
};
