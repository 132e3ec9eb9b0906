// The player profile: which user property each setter sends and when, the balance bookkeeping with
// its events, the flag events, the A/B group, the streak and rating rules, saturation of totals, and
// that the values set through the setters are what the save file keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "data/FileData.hpp"
#include "data/GameData.hpp"
#include "data/LevelData.hpp"
#include "data/UserData.hpp"
#include "tests/data/ProfileFixture.hpp"
#include "tests/data/SaveProbes.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;
using Property = sdk::AnalyticsService::UserProperty;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// ---- what each setter sends ----

struct SendCase {
  // Ends up in the test's name, so it must be unique in the table and made of letters, digits or
  // underscores.
  const char* name;
  std::function<void(UserData&)> before;  // not recorded
  std::function<void(UserData&)> act;
  // The full list in sending order; an empty list demands that nothing is sent.
  std::vector<Property> sent;
};

// For a balance, the running total goes out before the balance itself: from 100 to 40 sends a
// spend total of 60, then 40, while from 100 to 130 sends an earn total of 130 (100 + 30), not 30.
// Total play stays silent on 0 even as a change from 5, and a session of -4 is not sent, whereas
// the current version goes out on a change to -1. Interstitial and rewarded counts are followed by
// their sum, as in 2 + 3 = 5.
const SendCase kSendCases[] = {
    {"IsNew", {}, [](UserData& u) { u.set_isNew(true); }, {{"is_new", "True"}}},
    {"IsNewUnchanged", {}, [](UserData& u) { u.set_isNew(false); }, {}},
    {"IsRemovedAds", {}, [](UserData& u) { u.set_isRemovedAds(true); }, {{"is_removed_ads", "True"}}},
    {"IsRemovedAdsOff", [](UserData& u) { u.set_isRemovedAds(true); }, [](UserData& u) { u.set_isRemovedAds(false); },
     {{"is_removed_ads", "False"}}},
    {"IsVipLowerCased", {}, [](UserData& u) { u.set_isVIP(true); }, {{"is_vip", "True"}}},
    {"SoftSpend", [](UserData& u) { u.set_totalSoftCurrency(100); }, [](UserData& u) { u.set_totalSoftCurrency(40); },
     {{"soft_currency_spend", "60"}, {"soft_currency", "40"}}},
    {"SoftEarn", [](UserData& u) { u.set_totalSoftCurrency(100); }, [](UserData& u) { u.set_totalSoftCurrency(130); },
     {{"soft_currency_earn", "130"}, {"soft_currency", "130"}}},
    {"SoftUnchanged", [](UserData& u) { u.set_totalSoftCurrency(100); },
     [](UserData& u) { u.set_totalSoftCurrency(100); }, {}},
    {"HardEarn", [](UserData& u) { u.set_totalHardCurrency(5); }, [](UserData& u) { u.set_totalHardCurrency(8); },
     {{"hard_currency_earn", "8"}, {"hard_currency", "8"}}},
    {"HardSpendToNegative", [](UserData& u) { u.set_totalHardCurrency(5); },
     [](UserData& u) { u.set_totalHardCurrency(-2); }, {{"hard_currency_spend", "7"}, {"hard_currency", "-2"}}},
    {"VersionInstall", {}, [](UserData& u) { u.set_versionInstall(3); }, {{"version_install", "3"}}},
    {"VersionCurrentAnyChange", [](UserData& u) { u.set_versionCurrent(12); },
     [](UserData& u) { u.set_versionCurrent(-1); }, {{"version_current", "-1"}}},
    {"VersionCurrentUnchanged", {}, [](UserData& u) { u.set_versionCurrent(0); }, {}},
    {"Session", {}, [](UserData& u) { u.set_session(2); }, {{"session", "2"}}},
    {"SessionNegative", {}, [](UserData& u) { u.set_session(-4); }, {}},
    {"TotalPlay", {}, [](UserData& u) { u.set_totalPlay(5); }, {{"total_play", "5"}}},
    {"TotalPlayZero", [](UserData& u) { u.set_totalPlay(5); }, [](UserData& u) { u.set_totalPlay(0); }, {}},
    {"TotalPlayUnchanged", [](UserData& u) { u.set_totalPlay(5); }, [](UserData& u) { u.set_totalPlay(5); }, {}},
    {"TotalTimePlayLowerCased", {}, [](UserData& u) { u.set_totalTimePlay(90); }, {{"total_timeplay", "90"}}},
    {"AdInterstitialThenTotal", [](UserData& u) { u.set_adRewarded(3); },
     [](UserData& u) { u.set_adInterstitial(2); }, {{"ad_interstitial", "2"}, {"ad_total", "5"}}},
    {"AdRewardedThenTotal", {}, [](UserData& u) { u.set_adRewarded(4); }, {{"ad_rewarded", "4"}, {"ad_total", "4"}}},
    {"AdRewardedZero", {}, [](UserData& u) { u.set_adRewarded(0); }, {}},
    {"AdBanner", {}, [](UserData& u) { u.set_adBanner(7); }, {{"ad_banner", "7"}}},
    {"AbTestingWrite", {}, [](UserData& u) { u.set_abTesting("B"); }, {{"ab_testing", "B"}}},
    {"AbTestingWriteEmpty", {}, [](UserData& u) { u.set_abTesting(""); }, {}},
    {"AbTestingWriteOverGroup", [](UserData& u) { u.set_abTesting("A"); }, [](UserData& u) { u.set_abTesting("C"); },
     {}},
    {"PlainMembersSendNothing", {},
     [](UserData& u) {
       // This and the level point differ from a new profile's values (true and 0.5), so their
       // silence does not come from an unchanged value.
       u.set_isFirstTime(false);
       u.set_levelPoint(2.0f);
       u.set_winStreak(3);
       u.set_loseStreak(1);
       u.totalWin = 4;
       u.nitro = 9;
     },
     {}},
};

class ProfileSends : public ProfileTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(ProfileSends, ExactlyTheListedProperties) {
  const SendCase& row = GetParam();
  if (row.before) row.before(profile);
  // Taken after the setup, so sends from the fixture or from `before` are cut off. Comparing the
  // rest as a whole vector also catches an extra or reordered send.
  const std::size_t from = Sent().size();
  row.act(profile);
  const std::vector<Property> sent(Sent().begin() + static_cast<std::ptrdiff_t>(from), Sent().end());
  EXPECT_EQ(sent, row.sent);
}

INSTANTIATE_TEST_SUITE_P(UserData, ProfileSends, ::testing::ValuesIn(kSendCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- balances ----

TEST_F(ProfileTest, BalanceSetterKeepsTotalsAndRaisesTheSizeOfTheChange) {
  // Each pair is (size of the change, new balance). The size carries no sign, so 100 to 40 arrives
  // as (60, 40) and a listener learns the direction only by comparing with an earlier balance.
  std::vector<std::pair<int, int>> soft, hard;
  UserDataBase::OnSoftCurrencyChanged().Add(&soft, [&](std::int32_t c, std::int32_t v) { soft.emplace_back(c, v); });
  UserDataBase::OnHardCurrencyChanged().Add(&hard, [&](std::int32_t c, std::int32_t v) { hard.emplace_back(c, v); });

  profile.set_totalSoftCurrency(100);
  profile.set_totalSoftCurrency(40);
  profile.set_totalSoftCurrency(40);
  profile.set_totalHardCurrency(5);
  profile.set_totalHardCurrency(8);

  EXPECT_EQ(soft, (std::vector<std::pair<int, int>>{{100, 100}, {60, 40}}));
  EXPECT_EQ(hard, (std::vector<std::pair<int, int>>{{5, 5}, {3, 8}}));
  // Earned minus spent gives the balance: 100 - 60 = 40. For the hard currency 5 + 3 = 8 was
  // earned and nothing spent.
  EXPECT_EQ(profile.totalSoftEarn(), 100);
  EXPECT_EQ(profile.totalSoftSpend(), 60);
  EXPECT_EQ(profile.totalHardEarn(), 8);
  EXPECT_EQ(profile.totalHardSpend(), 0);
}

TEST_F(ProfileTest, TotalsAndChangedAmountSaturateInsteadOfWrapping) {
  // Step by step: 0 to kMax earns kMax; the drop to kMin is clamped to a size of kMax and fills
  // the spend total; the climb back is clamped too and finds the earn total already full; the fall
  // to 0 is exactly kMax.
  std::vector<std::pair<int, int>> raised;
  UserDataBase::OnSoftCurrencyChanged().Add(&raised, [&](std::int32_t c, std::int32_t v) { raised.emplace_back(c, v); });

  profile.set_totalSoftCurrency(kMax);
  profile.set_totalSoftCurrency(kMin);  // a change of 2^32 - 1
  profile.set_totalSoftCurrency(kMax);
  profile.set_totalSoftCurrency(0);

  EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{kMax, kMax}, {kMax, kMin}, {kMax, kMax}, {kMax, 0}}));
  EXPECT_EQ(profile.totalSoftEarn(), kMax);
  EXPECT_EQ(profile.totalSoftSpend(), kMax);
  // The balance is stored exactly even while the totals are stuck at their limit.
  EXPECT_EQ(Sent().back(), (Property{"soft_currency", "0"}));
}

TEST_F(ProfileTest, AdTotalSaturates) {
  // The ad counters are tested at the 64-bit limit, unlike the 32-bit balances. The sum max + 2
  // would overflow, so it stops at max.
  profile.set_adInterstitial(std::numeric_limits<std::int64_t>::max());
  profile.set_adRewarded(2);
  EXPECT_EQ(profile.adTotal(), std::numeric_limits<std::int64_t>::max());
}

// ---- flags ----

TEST_F(ProfileTest, AdFlagsRaiseTheirEventsOnChangeOnly) {
  std::vector<std::string> seen;
  UserDataBase::OnRemovedAdsChanged().Add(&seen, [&](bool v) { seen.push_back(v ? "ads:on" : "ads:off"); });
  UserDataBase::OnVIPChanged().Add(&seen, [&](bool v) { seen.push_back(v ? "vip:on" : "vip:off"); });

  profile.set_isRemovedAds(true);
  profile.set_isRemovedAds(true);
  profile.set_isVIP(true);
  profile.set_isVIP(false);
  profile.set_isNew(true);

  EXPECT_EQ(seen, (std::vector<std::string>{"ads:on", "vip:on", "vip:off"}));
}

TEST_F(ProfileTest, AnalyticsFailureStillStoresTheValue) {
  // Makes the property sends throw. The setters have to catch this themselves, since the test
  // calls them without a guard.
  service().script.throwOn = {sdk::ServiceCall::SetUserProperty};
  profile.set_totalPlay(3);
  profile.set_totalSoftCurrency(50);
  EXPECT_EQ(profile.totalPlay(), 3);
  EXPECT_EQ(profile.totalSoftCurrency(), 50);
  EXPECT_EQ(profile.totalSoftEarn(), 50);
  // One failed send for total play and two for the soft currency (earn total, then balance), so
  // the first failure does not keep the second send from being tried.
  EXPECT_EQ(log->messages(LogType::Error).size(), 3u);
}

TEST_F(ProfileTest, WithoutAGatewayValuesAreStoredAndNothingIsSent) {
  engine::DestroyImmediate(FirebaseManager::instance()->gameObject());
  const std::size_t before = Sent().size();
  profile.set_isVIP(true);
  profile.set_session(4);
  EXPECT_TRUE(profile.isVIP());
  EXPECT_EQ(profile.session(), 4);
  EXPECT_EQ(Sent().size(), before);
}

// ---- A/B group ----

TEST_F(ProfileTest, AbGroupIsDrawnOnceOnFirstReadAndKept) {
  const std::size_t before = Sent().size();
  // Reading has a side effect: with no group stored, the getter draws one, keeps it and sends it.
  // The second read must not send again.
  const std::string group = profile.abTesting();
  EXPECT_EQ(profile.abTesting(), group);
  EXPECT_TRUE(group == "A" || group == "B" || group == "C") << group;
  EXPECT_EQ(std::vector<Property>(Sent().begin() + static_cast<std::ptrdiff_t>(before), Sent().end()),
            (std::vector<Property>{{"ab_testing", group}}));

  // Picks a group sure to differ from the drawn one; the write must not replace a group that is
  // already there.
  profile.set_abTesting(group == "A" ? "B" : "A");
  EXPECT_EQ(profile.abTesting(), group);
}

TEST_F(ProfileTest, AbGroupsAreDrawnEvenlyFromTheEngineRandom) {
  // A fixed seed makes the draws repeatable, so the outcome does not vary from run to run.
  engine::Random::InitState(7);
  int counts[3] = {};
  for (int i = 0; i < 3000; ++i) {
    // A new profile per round, since a group is kept after its first read.
    UserData fresh;
    ++counts[fresh.abTesting()[0] - 'A'];
  }
  // An even draw gives 3000 / 3 = 1000 per group with a standard deviation of about 26, so the
  // margin is close to four deviations.
  for (int c : counts) EXPECT_NEAR(c, 1000, 100);
}

// ---- streaks and rating ----

TEST_F(ProfileTest, StreaksClearEachOther) {
  // Only a streak above zero clears the other: 2 wins wipe the 3 losses and 1 loss wipes the 2
  // wins, but the final win streak of 0 leaves the loss streak at 1.
  profile.set_loseStreak(3);
  profile.set_winStreak(2);
  EXPECT_EQ(profile.loseStreak(), 0);
  profile.set_loseStreak(1);
  EXPECT_EQ(profile.winStreak(), 0);
  profile.set_winStreak(0);
  EXPECT_EQ(profile.loseStreak(), 1);
}

struct RatingCase {
  // In each row the result is levelPoint + winStreak * winPoint + loseStreak * losePoint, floored
  // at zero, after unusable factors have been replaced.
  const char* name;
  float levelPoint;
  float winPoint;
  float losePoint;
  int winStreak;
  int loseStreak;
  float result;
  // The whole log line, so the short number format (0.8, 0, 1.25) is part of the check.
  const char* logged;
};

// Three wins at 0.1 lift 0.5 to 0.8. Two losses at -1 would give -1.5, which becomes 0. In the
// repaired rows a win point of 0 acts as 0.1 (0.5 + 2 * 0.1 = 0.7) and a lose point of 0.5 acts as
// -1 (3 - 1 = 2).
const RatingCase kRatingCases[] = {
    {"WinStreakAdds", 0.5f, 0.1f, -1.0f, 3, 0, 0.8f, "Set Level Point: winStreak: 3 loseStreak: 0 levelPoint: 0.8"},
    {"LoseStreakFloorsAtZero", 0.5f, 0.1f, -1.0f, 0, 2, 0.0f,
     "Set Level Point: winStreak: 0 loseStreak: 2 levelPoint: 0"},
    {"NoStreakKeeps", 1.25f, 0.1f, -1.0f, 0, 0, 1.25f, "Set Level Point: winStreak: 0 loseStreak: 0 levelPoint: 1.25"},
    {"ZeroWinPointRepaired", 0.5f, 0.0f, -1.0f, 2, 0, 0.7f, "Set Level Point: winStreak: 2 loseStreak: 0 levelPoint: 0.7"},
    {"PositiveLosePointRepaired", 3.0f, 0.1f, 0.5f, 0, 1, 2.0f,
     "Set Level Point: winStreak: 0 loseStreak: 1 levelPoint: 2"},
    {"CustomFactors", 1.0f, 0.25f, -0.5f, 0, 1, 0.5f, "Set Level Point: winStreak: 0 loseStreak: 1 levelPoint: 0.5"},
};

class ProfileRating : public ProfileTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(ProfileRating, SetLevelPointAppliesTheStreak) {
  const RatingCase& row = GetParam();
  profile.set_levelPoint(row.levelPoint);
  profile.set_winPoint(row.winPoint);
  profile.set_losePoint(row.losePoint);
  // Neither call disturbs the other, because each row has at most one streak above zero and
  // setting 0 clears nothing.
  profile.set_winStreak(row.winStreak);
  profile.set_loseStreak(row.loseStreak);
  profile.SetLevelPoint();
  EXPECT_FLOAT_EQ(profile.levelPoint(), row.result);
  EXPECT_EQ(log->messages(LogType::Log).back(), row.logged);
}

INSTANTIATE_TEST_SUITE_P(UserData, ProfileRating, ::testing::ValuesIn(kRatingCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ProfileTest, GuardedFactorsRepairTheStoredValue) {
  profile.set_winPoint(-3.0f);
  profile.set_losePoint(0.0f);
  EXPECT_FLOAT_EQ(profile.winPoint(), 0.1f);
  EXPECT_FLOAT_EQ(profile.losePoint(), -1.0f);
  // An untouched profile is the reference: if the repair only changed what the getters return, the
  // dump would still hold -3 and 0 and differ from it.
  UserData fresh;
  EXPECT_EQ(SaveDump::Of(profile), SaveDump::Of(fresh)) << "the repaired factors are the stored ones";
}

TEST_F(ProfileTest, LevelPointStoresNegativesAsZero) {
  profile.set_levelPoint(-0.5f);
  EXPECT_EQ(profile.levelPoint(), 0.0f);
  // NaN compares false with any number, so a check for `value < 0` alone would let it through.
  profile.set_levelPoint(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(profile.levelPoint(), 0.0f);
  profile.set_levelPoint(0.75f);
  EXPECT_EQ(profile.levelPoint(), 0.75f);
}

TEST_F(ProfileTest, WinRateIsAFraction) {
  // The rate is (wins + 1) / (plays + 1): 3 wins and 5 plays give 4/6. A new profile reads 1/1 =
  // 1, without a division by zero.
  profile.totalWin = 3;
  profile.set_totalPlay(5);
  EXPECT_FLOAT_EQ(profile.winRate(), 4.0f / 6.0f);
  EXPECT_FLOAT_EQ(UserData().winRate(), 1.0f);
}

// ---- the player-level record ----

TEST(LevelData, LevelUpTakesOneLevelOfProgress) {
  LevelData level = LevelData::ProfileDefault();
  EXPECT_EQ(level.processComplete(), 1000);
  // Enough for two steps of 1000, yet one LevelUp call takes a single one: 2500 - 1000 = 1500, and
  // the level goes from 1 to 2.
  level.set_process(2500.0f);
  EXPECT_TRUE(level.isLevelUp());
  level.LevelUp();
  EXPECT_FLOAT_EQ(level.process(), 1500.0f);
  EXPECT_EQ(level.level(), 2);
  level.set_process(999.0f);
  level.LevelUp();
  EXPECT_EQ(level.level(), 2);
}

TEST(LevelData, StepsScaleWithTheClampedLevel) {
  LevelData level;  // processScale 1
  // With a scale of 1 the requirement is 1000 + 150 * level, so level 3 adds 450. Level 40 is
  // clamped to 10, which adds 1500.
  level.processStep = 150;
  level.set_level(3);
  EXPECT_EQ(level.processComplete(), 1000 + 450);
  level.set_level(40);
  EXPECT_EQ(level.level(), 10);
  EXPECT_EQ(level.processComplete(), 1000 + 1500);
  EXPECT_FALSE(level.isLevelMax());
}

TEST(LevelData, ADamagedRecordNeedingNoProgressNeverLevelsUp) {
  LevelData level;
  // With a requirement of 0, a plain `progress >= requirement` would hold for good and a
  // percentage would divide by zero.
  level.processBase = 0;
  level.set_process(5.0f);
  EXPECT_EQ(level.currentProcessPercent(), 0.0f);
  EXPECT_FALSE(level.isLevelUp());
}

TEST_F(ProfileTest, NewProfileCarriesThePlayerLevelDefaults) {
  // A profile's level record does not start out like a bare LevelData: its scale is 2, not 1.
  EXPECT_EQ(profile.levelData.processScale, 2.0f);
  EXPECT_EQ(LevelData().processScale, 1.0f);
  EXPECT_TRUE(profile.isFirstTime());
  EXPECT_EQ(profile.levelPoint(), 0.5f);
}

// ---- the save keeps what the setters set ----

TEST_F(ProfileTest, SetterValuesSurviveTheSaveFile) {
  FileData::SetPersistentDataPath(dataDir.path());
  GameData data;
  UserData& u = data.userData;
  u.name = "YOU";
  u.set_isNew(true);
  u.set_isRemovedAds(true);
  // Two writes make both soft totals nonzero: 300 earned, 180 spent, 120 left.
  u.set_totalSoftCurrency(300);
  u.set_totalSoftCurrency(120);
  u.set_totalHardCurrency(9);
  u.set_versionCurrent(14);
  u.set_totalPlay(11);
  u.set_totalTimePlay(600);
  u.set_adInterstitial(2);
  u.set_adBanner(5);
  // Set by hand so that the later read has a known answer; a group lost in the file would make
  // that read draw a new one.
  u.set_abTesting("C");
  u.set_isFirstTime(false);
  u.set_levelPoint(1.5f);
  u.set_loseStreak(2);
  u.levelData.set_process(400.0f);

  FileData::Save("game", data);
  const auto loaded = FileData::Load<GameData>("game");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(SaveDump::Of(*loaded), SaveDump::Of(data));
  // A mutable copy, because `loaded` is const and reading the group can change the profile.
  UserData back = loaded->userData;
  EXPECT_EQ(back.totalSoftCurrency(), 120);
  EXPECT_EQ(back.totalSoftSpend(), 180);
  EXPECT_EQ(back.totalHardEarn(), 9);
  EXPECT_EQ(back.abTesting(), "C");
  EXPECT_EQ(back.loseStreak(), 2);
  EXPECT_FLOAT_EQ(back.levelData.process(), 400.0f);
}

}  // namespace
}  // namespace tarmac::test
