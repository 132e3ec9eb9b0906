#pragma once
// The item the reward panel collects toward, and the progress kept for it in the settings store.
//
// The offer list interleaves the catalogues' wheels, vehicles and paints (wheel, paint, vehicle,
// wheel, vehicle, paint, ...); once a kind runs out the others go on, so every item is offered. The
// target is kept by id in "rewardId"; an owned target (judged on the live catalogue, so an item
// bought in the garage meanwhile is not offered again) gives way to the next unowned item after the
// cursor "lastClaimIndex", wrapping round. With everything owned the target is the default reward,
// 50 soft currency, and each read moves the cursor on by one.
//
// The needed progress grows with the claims: 2 before the first, 4 after one, 5 from then on. Every
// write is saved at once; the values read are cached per target keeper.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardBase.hpp"

class RewardTarget {
 public:
  static constexpr const char* idDefault = "default";
  static constexpr std::int32_t kDefaultPrice = 50;

  // The interleaved list of the live catalogues, each entry's `index` its position.
  static std::vector<RewardBase> BuildList();

  // The target rule; none only when the catalogues are missing. Rebuilds `rewardList`.
  const RewardBase* reward();
  const std::vector<RewardBase>& rewardList() const { return rewardList_; }
  // The target of the last read, without choosing again.
  const RewardBase* held() const { return target_ ? &*target_ : nullptr; }
  // Forgets the target and stores an empty id, so the next read chooses again.
  void ClearTarget();

  std::int32_t collected();
  // Stores the progress under the current target's key.
  void StoreCollected(std::int32_t value);
  std::string rewardId();
  void set_rewardId(const std::string& id);
  std::int32_t lastClaimIndex();
  void set_lastClaimIndex(std::int32_t value);
  std::int32_t totalClaim() const;
  void set_totalClaim(std::int32_t value);

  std::int32_t collectToClaim() const;
  bool isCanClamp() { return collected() >= collectToClaim(); }
  // The progress one rewarded video adds: 1, 2, 3 for a need of 2, 4, 5.
  std::int32_t bonusPerVideo() const;

 private:
  const RewardBase* Entry(const std::string& id) const;
  // The first unowned entry whose index is above `after`.
  const RewardBase* FirstUnownedAfter(std::int32_t after) const;
  const RewardBase* Choose(const RewardBase* entry);

  std::vector<RewardBase> rewardList_;
  std::optional<RewardBase> target_;
  std::int32_t collected_ = -1;
  std::optional<std::string> rewardId_;
  std::int32_t lastClaimIndex_ = -2;  // -2: not read yet (-1 is a stored value)
};
