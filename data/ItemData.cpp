/*
 * Keeps an item's trial end in step with the settings store and copies the player's state to and
 * from save records. The trial end is not part of those records; it travels through the settings
 * store alone.
 */
#include "data/ItemData.hpp"

#include "engine/core/Log.hpp"
#include "engine/text/NumberParse.hpp"
#include "framework/GameSettings.hpp"

namespace {

// Ticks of DateTime.MaxValue (9999-12-31 23:59:59.9999999).
constexpr std::int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999;

}  // namespace

std::int64_t ItemData::PeekTimeTrial() const {
  // Only a nonzero value counts as held, so an item without a trial reads the store again on each
  // call.
  if (_timeTrial != 0) return _timeTrial;
  const std::string text = GameSettings::Get(SettingsKeys::ItemTrialEnd(id));
  const auto ticks = engine::text::TryParseInt64(text, engine::text::NumberStyles::Number);
  // The range check keeps negative or oversized numbers from passing as a trial end.
  if (!ticks || *ticks < 0 || *ticks > kMaxDateTimeTicks) {
    engine::Debug::LogWarning("Trial end of " + id + " is not a time: \"" + text + "\"; read as no trial");
    return 0;
  }
  return *ticks;
}

std::int64_t ItemData::timeTrial() {
  _timeTrial = PeekTimeTrial();
  return _timeTrial;
}

void ItemData::set_timeTrial(std::int64_t ticks) {
  _timeTrial = ticks;
  GameSettings::Set(SettingsKeys::ItemTrialEnd(id), std::to_string(ticks));
  GameSettings::Save();
}

ItemData ItemData::SaveRecord() const {
  ItemData record;
  WritePlayerState(record);
  // Added here because WritePlayerState leaves it out; RestoreFrom does the same on the way back.
  record.isOwnerBy = isOwnerBy;
  return record;
}

void ItemData::RestoreFrom(const ItemData& record) {
  ReadPlayerState(record);
  isOwnerBy = record.isOwnerBy;
}

void ItemData::WritePlayerState(ItemData& record) const {
  record.id = id;
  record.isUnlocked = isUnlocked;
  record.isOwner = isOwner;
  record.isSelected = isSelected;
  record.count = count;
  record.isOwnerPay = isOwnerPay;
}

void ItemData::ReadPlayerState(const ItemData& record) {
  count = record.count;
  isOwnerPay = record.isOwnerPay;
  isSelected = record.isSelected;
  isUnlocked = record.isUnlocked;
  isOwner = record.isOwner;
}
