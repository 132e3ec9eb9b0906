#pragma once
// Soft currency for one rewarded ad, shared by the data hub and the ads facade:
// floor((ads watched × scale + 1) × base) in single precision, kept within base … 5 × base
// (500 and 0.05 give 500 for a new player, 750 after 10 ads and 2,500 from 80 on). Computed wide and
// saturated, so a huge remote base can neither wrap nor turn the reward into a debit.
#include <cstdint>

class GameConfig;
class UserData;

std::int32_t SoftCurrencyForRewardedAd(std::int32_t rewardByAd, float rewardLevelScale, std::int64_t adTotal);

// The amount for the data hub's live configuration and profile. Without either (the hub has not
// loaded) it is a new player's 500, whatever has been counted elsewhere meanwhile, so every reader
// gives the same answer.
std::int32_t SoftCurrencyForRewardedAd(GameConfig* config, const UserData* profile);
