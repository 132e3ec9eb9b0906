#pragma once
// The item record every selectable, unlockable or buyable thing derives from. Plain stored data with
// the defaults on construction; a derived record stores these 17 members after its own.
#include <cstdint>
#include <string>

#include "data/CurrencyType.hpp"

class ItemData {
 public:
  std::string name;
  std::string id;
  std::string idThumb;
  std::int32_t index = 0;
  std::string description;
  bool isPublish = true;
  CurrencyType unlock = CurrencyType::Level;
  std::int32_t unlockPrice = 1;
  bool isUnlocked = false;
  CurrencyType currencyType = CurrencyType::Soft;
  std::int32_t price = 1;
  CurrencyType isOwnerBy = CurrencyType::Soft;
  std::int32_t isOwnerPay = 0;
  bool isOwner = false;
  bool isSelected = false;
  std::int32_t count = -1;
  std::int64_t _timeTrial = 0;  // trial end in DateTime ticks, 0 = none

  static constexpr SaveClass kSaveClass{"ItemData", SaveLibrary::Base};
  static void SaveMembers(auto& self, auto& v) {
    v("name", self.name);
    v("id", self.id);
    v("idThumb", self.idThumb);
    v("index", self.index);
    v("description", self.description);
    v("isPublish", self.isPublish);
    v("unlock", self.unlock);
    v("unlockPrice", self.unlockPrice);
    v("isUnlocked", self.isUnlocked);
    v("currencyType", self.currencyType);
    v("price", self.price);
    v("isOwnerBy", self.isOwnerBy);
    v("isOwnerPay", self.isOwnerPay);
    v("isOwner", self.isOwner);
    v("isSelected", self.isSelected);
    v("count", self.count);
    v("_timeTrial", self._timeTrial);
  }
};
