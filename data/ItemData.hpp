#pragma once
// The item record every selectable, unlockable or buyable thing derives from: stored data with the
// defaults on construction (a derived record stores these 17 members after its own), the compact
// save record of a catalogue item, and the item's trial end.
//
// The trial end is held as DateTime ticks (0 = none) and mirrored in the settings store under the
// item's id, as decimal text; a held 0 reads the store. A stored text that is not a number of ticks
// in the DateTime range reads as no trial and is logged.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/CurrencyType.hpp"
#include "engine/core/Clock.hpp"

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

  // Names the item type in the catalogues' log lines; each derived item type declares its own.
  static constexpr std::string_view kTypeName = "ItemData";

  // The trial end in ticks; when none is held, the one the settings store keeps under `id` is read
  // and held.
  std::int64_t timeTrial();
  // Holds the trial end and writes it to the settings store under `id`, which is then flushed.
  void set_timeTrial(std::int64_t ticks);
  // The trial end lies after the current local time.
  bool isTrial() { return timeTrial() > engine::Clock::NowTicks(); }
  // The trial end as `timeTrial` would read it, without holding it.
  std::int64_t PeekTimeTrial() const;

  // The compact save record of a catalogue item: only the player's state (id, unlocked, owned,
  // selected, opened count, how it was obtained, ads paid toward it); every other member keeps its
  // default.
  ItemData SaveRecord() const;
  // Copies that state from a save record onto this item.
  void RestoreFrom(const ItemData& record);
  // The part of that state every catalogue's records carry: all of it but how the item was
  // obtained (WritePlayerState also writes the id).
  void WritePlayerState(ItemData& record) const;
  void ReadPlayerState(const ItemData& record);

  static constexpr SaveClass kSaveClass{"ItemData", SaveLibrary::Base};
  static void SaveMembers(auto& self, auto& v) {
    DesignMembers(self, v);
    v("_timeTrial", self._timeTrial);
  }
  // What designers set in a catalogue asset: every stored member, in stored order, but the trial end.
  static void DesignMembers(auto& self, auto& v) {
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
  }
};
