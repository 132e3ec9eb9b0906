#pragma once
// The paint catalogue: the body colours the player buys in the garage, saved and restored with the
// generic item records.
#include "data/ItemDatas.hpp"
#include "data/PaintBase.hpp"

class PaintDatas : public ItemDatas<PaintBase> {
 public:
  // Every paint owned and unlocked.
  void UnlockAll() {
    for (PaintBase& paint : list) {
      paint.isOwner = true;
      paint.isUnlocked = true;
    }
  }
};
