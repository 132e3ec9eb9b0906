#pragma once
// One upgrade track of a vehicle (speed, acceleration, handling, nitro): its price rule and stat
// range. Plain stored data with the defaults on construction.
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
};
