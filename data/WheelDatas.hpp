#pragma once
// The wheel catalogue: the wheel models the player buys in the garage, saved and restored with the
// generic item records.
#include "data/ItemDatas.hpp"
#include "data/WheelBase.hpp"

class WheelDatas : public ItemDatas<WheelBase> {
 public:
  // Every wheel owned and unlocked.
  void UnlockAll() {
    for (WheelBase& wheel : list) {
      wheel.isOwner = true;
      wheel.isUnlocked = true;
    }
  }
};
