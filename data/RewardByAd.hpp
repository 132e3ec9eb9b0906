#pragma once
// Soft currency for one rewarded ad, shared by the data hub and the ads facade:
// floor((ads watched × scale + 1) × base) in single precision, kept within base … 5 × base
// (500 and 0.05 give 500 for a new player, 750 after 10 ads and 2,500 from 80 on). Computed wide and
// saturated, so a huge remote base can neither wrap nor turn the reward into a debit.
#include <cstdint>

std::int32_t SoftCurrencyForRewardedAd(std::int32_t rewardByAd, float rewardLevelScale, std::int64_t adTotal);
