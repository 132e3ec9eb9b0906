#pragma once
// One upgrade track of a vehicle (speed, acceleration, handling, nitro): its price rule and stat
// range, stored whole in the save. The stat moves linearly from `valueBase` at level 0 to
// `valueMax` at `maxLevel`; the step from level L costs floor(priceScale * priceStep * L + priceBase).
// All values are computed in 32-bit float on every read.
#include <cstdint>

#include "data/CurrencyType.hpp"
#include "data/UpgradeItemSave.hpp"

class UpgradeItem : public UpgradeItemSave {
 public:
  std::int32_t maxLevel = 10;
  CurrencyType updateType = CurrencyType::Soft;
  std::int32_t priceBase = 1000;
  std::int32_t priceStep = 100;
  float priceScale = 1.0f;
  std::int32_t _price = 0;
  std::int32_t pay = 1;
  CurrencyType currencyType = CurrencyType::Soft;
  float valueBase = 250.0f;
  float valueMax = 270.0f;
  std::int32_t rewardPointBase = 50;

  // The price of the next step; also kept in `_price`.
  std::int32_t price();
  // The stat gained per level; 0 for a track without levels.
  float valueStep() const;
  float currentValue() const { return valueBase + valueStep() * static_cast<float>(_currentLevel); }
  float nextValue() const { return valueBase + valueStep() * static_cast<float>(_currentLevel + 1); }
  float maxValue() const { return valueBase + valueStep() * static_cast<float>(maxLevel); }
  float changedValue() const { return nextValue() - currentValue(); }
  std::int32_t rewardPoint() const { return _currentLevel * rewardPointBase; }
  bool isMax() const { return _currentLevel >= maxLevel; }
  // One level up unless the track is at its maximum.
  void LevelUp() {
    if (!isMax()) ++_currentLevel;
  }

  static constexpr SaveClass kSaveClass{"UpgradeItem", SaveLibrary::Base};
  static void SaveMembers(auto& self, auto& v) {
    v("maxLevel", self.maxLevel);
    v("updateType", self.updateType);
    v("priceBase", self.priceBase);
    v("priceStep", self.priceStep);
    v("priceScale", self.priceScale);
    v("_price", self._price);
    v("pay", self.pay);
    v("currencyType", self.currencyType);
    v("valueBase", self.valueBase);
    v("valueMax", self.valueMax);
    v("rewardPointBase", self.rewardPointBase);
    UpgradeItemSave::SaveMembers(self, v);
  }
  // What designers set: every stored member but the level and the last computed price.
  static void DesignMembers(auto& self, auto& v) {
    v("name", self.name);
    v("id", self.id);
    v("maxLevel", self.maxLevel);
    v("updateType", self.updateType);
    v("priceBase", self.priceBase);
    v("priceStep", self.priceStep);
    v("priceScale", self.priceScale);
    v("pay", self.pay);
    v("currencyType", self.currencyType);
    v("valueBase", self.valueBase);
    v("valueMax", self.valueMax);
    v("rewardPointBase", self.rewardPointBase);
  }
};
