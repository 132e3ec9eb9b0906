/*
 * Picks one unowned catalogue item as the target and keeps its id, progress and claim cursor in
 * the settings. Each call of reward() rebuilds the list first, then tries the held or stored
 * target against it, then searches onward from the cursor, and falls back to the default reward
 * last. The chosen entry is copied into target_, so the held target outlives the next rebuild of
 * the list. The accessors read a setting on first use and write through to the store.
 */
#include "ui/results/RewardTarget.hpp"

#include <algorithm>
#include <cmath>

#include "data/DataManager.hpp"
#include "data/PaintDatas.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"
#include "engine/core/Log.hpp"
#include "framework/GameSettings.hpp"
#include "framework/SettingsKeys.hpp"

namespace {

// Copies just the fields the three item types share with an entry; the price stays as RewardBase
// sets it, and BuildList fills the index afterwards.
template <class T>
RewardBase CopyOf(const T& item, const std::string& folder) {
  RewardBase entry;
  entry.id = item.id;
  entry.name = item.name;
  entry.isOwner = item.isOwner;
  entry.isUnlocked = item.isUnlocked;
  entry.resoucePath = folder;
  return entry;
}

// Walks one catalogue's list.
template <class T>
struct Cursor {
  const std::vector<T>* items = nullptr;
  std::size_t next = 0;
  bool remains() const { return items && next < items->size(); }
  // Call only after remains() is true: there is no check for a null list or the end here.
  const T& take() { return (*items)[next++]; }
};

// A missing catalogue gives a cursor with no list, which BuildList treats like one that has run
// out.
template <class Datas>
auto CursorOf(Datas* datas) {
  using Item = typename decltype(datas->list)::value_type;
  return Cursor<Item>{datas ? &datas->list : nullptr};
}

void Saved() { GameSettings::Save(); }

}  // namespace

std::vector<RewardBase> RewardTarget::BuildList() {
  std::vector<RewardBase> list;
  auto wheels = CursorOf(DataManager::WheelDatas());
  auto vehicles = CursorOf(DataManager::VehicleDatas());
  auto paints = CursorOf(DataManager::PaintDatas());
  // A turn may add nothing: with just wheels left, i = 4 and i = 5 pass idle and i = 6 takes the
  // next one. The loop still ends, since each kind left gets its turn again.
  for (std::size_t i = 0; wheels.remains() || vehicles.remains() || paints.remains(); ++i) {
    if (i % 3 == 0 && wheels.remains()) {
      const WheelBase& wheel = wheels.take();
      list.push_back(CopyOf(wheel, wheel.resoucePath));
    } else if (i % 2 == 0 && vehicles.remains()) {
      const VehicleBase& vehicle = vehicles.take();
      list.push_back(CopyOf(vehicle, vehicle.resoucePath));
    } else if (paints.remains()) {
      const PaintBase& paint = paints.take();
      list.push_back(CopyOf(paint, paint.resoucePath));
    }
  }
  // Positions are set at the end because i above also counts idle turns. FirstUnownedAfter relies
  // on index rising in list order.
  for (std::size_t i = 0; i < list.size(); ++i) list[i].index = static_cast<std::int32_t>(i);
  if (list.empty()) engine::Debug::LogWarning("Reward List is EMPTY!!!, please check UpdateRewardList()");
  return list;
}

// The pointer leads into rewardList_ and dies with the next rebuild.
const RewardBase* RewardTarget::Entry(const std::string& id) const {
  for (const RewardBase& entry : rewardList_)
    if (entry.id == id) return &entry;
  return nullptr;
}

const RewardBase* RewardTarget::FirstUnownedAfter(std::int32_t after) const {
  for (const RewardBase& entry : rewardList_)
    if (entry.index > after && !entry.isOwner) return &entry;
  return nullptr;
}

// Copies the entry before returning, so callers get a pointer to target_ and not into the list.
const RewardBase* RewardTarget::Choose(const RewardBase* entry) {
  target_ = *entry;
  set_rewardId(entry->id);
  return &*target_;
}

const RewardBase* RewardTarget::reward() {
  if (!DataManager::WheelDatas() && !DataManager::VehicleDatas() && !DataManager::PaintDatas()) return nullptr;
  rewardList_ = BuildList();
  const std::string stored = rewardId();
  // After a restart target_ is empty, so the stored id brings the target back, provided the
  // catalogue still has it.
  if ((!target_ || target_->id.empty()) && !stored.empty()) {
    if (const RewardBase* entry = Entry(stored)) {
      target_ = *entry;
      engine::Debug::Log("Reward NULL --> Check last Process with ID " + stored);
    }
  }
  const RewardBase* live = nullptr;
  // The default reward is no catalogue item, so holding it triggers a fresh search; an item added
  // since then can replace it.
  if (target_ && !target_->id.empty() && target_->id != idDefault) {
    live = Entry(target_->id);
  } else if ((live = FirstUnownedAfter(lastClaimIndex()))) {
    engine::Debug::Log("Reward NULL --> Check new Item different last " + live->id);
  }
  // Judged on the live catalogue: an entry gone from it counts as owned.
  if (live && !live->isOwner) return Choose(live);

  std::int32_t cursor = lastClaimIndex() + 1;
  // The guard avoids a division by zero. With 6 entries and a last index of 5 the cursor becomes
  // 0, and the search below starts at index 1.
  if (!rewardList_.empty()) cursor %= static_cast<std::int32_t>(rewardList_.size());
  set_lastClaimIndex(cursor);
  const RewardBase* next = FirstUnownedAfter(cursor);
  // Searching from -1 covers the whole list, including the entries at or before the cursor.
  if (!next) next = FirstUnownedAfter(-1);
  if (next) {
    engine::Debug::Log("Reward is OWNER --> Check new reward " + next->id);
    return Choose(next);
  }
  engine::Debug::Log("No reward --> set default");
  RewardBase fallback;
  fallback.id = idDefault;
  fallback.price = kDefaultPrice;
  target_ = fallback;
  set_rewardId(idDefault);
  return &*target_;
}

void RewardTarget::ClearTarget() {
  // Both must go: with the stored id left in place, the next reward() would restore the same
  // target.
  target_.reset();
  set_rewardId("");
}

std::int32_t RewardTarget::collected() {
  // A negative value means not read yet.
  if (collected_ < 0) collected_ = GameSettings::Get(SettingsKeys::Collected(rewardId()));
  return collected_;
}

void RewardTarget::StoreCollected(std::int32_t value) {
  collected_ = value;
  GameSettings::Set(SettingsKeys::Collected(rewardId()), value);
  Saved();
}

std::string RewardTarget::rewardId() {
  if (!rewardId_) rewardId_ = GameSettings::Get(SettingsKeys::REWARD_ID);
  return *rewardId_;
}

void RewardTarget::set_rewardId(const std::string& id) {
  // An id not read yet differs from any string, so the first set writes even when the store
  // already holds the same id.
  if (rewardId_ == id) return;
  rewardId_ = id;
  GameSettings::Set(SettingsKeys::REWARD_ID, std::string_view(id));
  Saved();
}

std::int32_t RewardTarget::lastClaimIndex() {
  if (lastClaimIndex_ < -1) lastClaimIndex_ = GameSettings::Get(SettingsKeys::LAST_CLAIM_INDEX);
  return lastClaimIndex_;
}

void RewardTarget::set_lastClaimIndex(std::int32_t value) {
  lastClaimIndex_ = value;
  GameSettings::Set(SettingsKeys::LAST_CLAIM_INDEX, value);
  Saved();
}

std::int32_t RewardTarget::totalClaim() const { return GameSettings::Get(SettingsKeys::TOTAL_CLAIM); }

void RewardTarget::set_totalClaim(std::int32_t value) {
  GameSettings::Set(SettingsKeys::TOTAL_CLAIM, value);
  Saved();
}

std::int32_t RewardTarget::collectToClaim() const {
  // Computed in 64 bits so doubling a large stored count cannot overflow before the clamp.
  const std::int64_t need = 2 * static_cast<std::int64_t>(totalClaim()) + 2;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(need, 2, 5));
}

std::int32_t RewardTarget::bonusPerVideo() const {
  // Half the need, rounded up, lets two videos fill it: a need of 5 gives 2.5, so 3 each.
  const float half = static_cast<float>(collectToClaim()) * 0.5f;
  return static_cast<std::int32_t>(std::ceil(std::clamp(half, 1.0f, 5.0f)));
}
