// The ads arithmetic as tables: the time-gate threshold, the interstitial-per-reward ratio and the
// soft currency of one rewarded ad; and the vocabulary's text forms and format classes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "ads/AdsRules.hpp"
#include "ads/AdsTypes.hpp"
#include "data/RewardByAd.hpp"

namespace tarmac::test {
namespace {

// Checks the ads arithmetic and the text forms of the ads enums by calling the functions directly,
// with no facade and no engine steps. Each table has a case struct, an empty fixture that hands
// one row to a TEST_P through GetParam, and an instantiation that lists the rows. The row's name
// becomes the end of the test's name, so it must be unique within its table and use only letters,
// digits and underscores. The plain tests at the end cover names, parsing and the format classes.
struct ThresholdCase {
  const char* name;
  float base, reduce;
  std::int64_t adTotal;
  float expected;
};
class AdsTimeThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(AdsTimeThreshold, GrowsWithTheFirstTwoAdsWatched) {
  const auto& c = GetParam();
  EXPECT_FLOAT_EQ(AdsRules::TimeThreshold(c.base, c.reduce, c.adTotal), c.expected);
}

// The rows follow base + reduce * min(adTotal, 2): two ads give 15 + 10 * 2 = 35, and 500 ads give
// the same 35. Despite its name, reduce lengthens the wait.
INSTANTIATE_TEST_SUITE_P(Table, AdsTimeThreshold,
                         ::testing::Values(ThresholdCase{"NoAds", 15, 10, 0, 15}, ThresholdCase{"OneAd", 15, 10, 1, 25},
                                           ThresholdCase{"TwoAds", 15, 10, 2, 35},
                                           ThresholdCase{"ManyAdsCapAtTwo", 15, 10, 500, 35},
                                           ThresholdCase{"FallbackReduceZero", 15, 0, 2, 15},
                                           ThresholdCase{"BuiltInDefaults", 15, 15, 1, 30}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AdsElapsed, WholeSecondsRoundDown) {
  // Rounds towards minus infinity, not towards zero, which is why -0.5 further down gives -1 and
  // not 0.
  EXPECT_EQ(AdsRules::WholeSeconds(14.99), 14);
  EXPECT_EQ(AdsRules::WholeSeconds(15.0), 15);
  EXPECT_EQ(AdsRules::WholeSeconds(-0.5), -1);  // a clock set back reads as "not yet"
  // Values outside the 32-bit range stop at its ends, since a plain cast of such a double is
  // undefined in C++. NaN has no nearest end and reads as 0.
  EXPECT_EQ(AdsRules::WholeSeconds(1e12), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(AdsRules::WholeSeconds(-1e12), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(AdsRules::WholeSeconds(std::numeric_limits<double>::quiet_NaN()), 0);
  // The inputs are ticks, ten million to the second: 25,000,000 ticks are 2.5 seconds.
  EXPECT_DOUBLE_EQ(AdsRules::SecondsBetween(0, 25'000'000), 2.5);
}

struct RatioCase {
  const char* name;
  std::int32_t inter, reward;
  float ratio;
  bool converts;
};
class AdsRatioRule : public ::testing::TestWithParam<RatioCase> {};

TEST_P(AdsRatioRule, ConvertsOnceTheQuotientReachesTheRatio) {
  const auto& c = GetParam();
  EXPECT_EQ(AdsRules::RatioConverts(AdsRules::RatioQuotient(c.inter, c.reward), c.ratio), c.converts);
}

// The quotient is interstitials over rewards plus one: 9 / 2 = 4.5 stays below 5 and 10 / 2 = 5
// converts, just as 14 / 3 fails and 15 / 3 passes. The row with nothing watched converts at
// 0.0005, which a bare 0 / 1 would not reach. A ratio of zero or less turns the rule off however
// many interstitials were seen.
INSTANTIATE_TEST_SUITE_P(
    Table, AdsRatioRule,
    ::testing::Values(RatioCase{"FourInterNoReward", 4, 0, 5, false}, RatioCase{"FiveInterNoReward", 5, 0, 5, true},
                      RatioCase{"NineInterOneReward", 9, 1, 5, false}, RatioCase{"TenInterOneReward", 10, 1, 5, true},
                      RatioCase{"FourteenInterTwoRewards", 14, 2, 5, false},
                      RatioCase{"FifteenInterTwoRewards", 15, 2, 5, true},
                      RatioCase{"NothingWatchedTinyRatio", 0, 0, 0.0005f, true},
                      RatioCase{"RatioZeroIsOff", 100, 0, 0, false}, RatioCase{"NegativeRatioIsOff", 100, 0, -1, false}),
    [](const auto& row) { return std::string(row.param.name); });

struct RewardCase {
  const char* name;
  std::int32_t base;
  float scale;
  std::int64_t adTotal;
  std::int32_t expected;
};
class AdsRewardAmount : public ::testing::TestWithParam<RewardCase> {};

TEST_P(AdsRewardAmount, ScalesWithAdsWatchedWithinOneToFiveTimesTheBase) {
  const auto& c = GetParam();
  EXPECT_EQ(SoftCurrencyForRewardedAd(c.base, c.scale, c.adTotal), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdsRewardAmount,
    ::testing::Values(RewardCase{"NewPlayer", 500, 0.05f, 0, 500}, RewardCase{"OneAd", 500, 0.05f, 1, 525},
                      RewardCase{"TenAds", 500, 0.05f, 10, 750}, RewardCase{"SeventyNineAds", 500, 0.05f, 79, 2475},
                      RewardCase{"EightyAdsReachFiveTimes", 500, 0.05f, 80, 2500},
                      RewardCase{"ManyAdsStayAtFiveTimes", 500, 0.05f, 100000, 2500},
                      RewardCase{"FloorOfFraction", 100, 0.05f, 3, 115}, RewardCase{"GuardedBase", 100, 0.05f, 0, 100},
                      RewardCase{"HugeBaseSaturates", std::numeric_limits<std::int32_t>::max(), 0.05f, 80,
                                 std::numeric_limits<std::int32_t>::max()}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AdsVocabulary, TextFormsAreTheMemberNames) {
  // The spelling is part of the text form and is compared letter for letter, so correcting the
  // enum member would change the text.
  EXPECT_EQ(Name(AdEvent::LoadAvaiable), "LoadAvaiable");
  EXPECT_EQ(Name(AdEvent::ShowNotAvailable), "ShowNotAvailable");
  EXPECT_EQ(Name(AdEvent::Exception), "Exception");
  // A value with no member name prints as its number. Combined network flags print as the member
  // names joined by a comma and a space.
  EXPECT_EQ(Name(static_cast<AdEvent>(18)), "18");
  EXPECT_EQ(Name(AdType::RewardInter), "RewardInter");
  EXPECT_EQ(Name(AdType::NativeInter), "NativeInter");
  EXPECT_EQ(Name(AdMediation::NONE), "NONE");
  EXPECT_EQ(Name(AdMediation::ADMOB), "ADMOB");
  EXPECT_EQ(Name(AdMediation::IRON | AdMediation::ADMOB), "IRON, ADMOB");
  EXPECT_EQ(Name(static_cast<AdMediation>(8)), "8");
  EXPECT_EQ(Name(BannerPos::BottomCenter), "BottomCenter");
  EXPECT_EQ(ParseAdMediation("MAX"), AdMediation::MAX);
  // Parsing is case-sensitive, and an unknown text gives nullopt instead of a default network.
  EXPECT_EQ(ParseAdMediation("max"), std::nullopt);
  EXPECT_EQ(ParseBannerPos("RightCenter"), BannerPos::RightCenter);
}

TEST(AdsVocabulary, FormatClasses) {
  int fullScreen = 0, rewarded = 0, interLike = 0;
  // Walks the types by number and adds up the true answers. A type numbered above 11 is not
  // counted until this bound is raised. The totals pin how many types are in each class, and the
  // checks below pin some of the members.
  for (int t = 0; t <= 11; ++t) {
    const auto type = static_cast<AdType>(t);
    fullScreen += IsFullScreen(type);
    rewarded += IsRewarded(type);
    interLike += IsInterstitialLike(type);
  }
  EXPECT_EQ(fullScreen, 7);
  EXPECT_EQ(rewarded, 2);
  EXPECT_EQ(interLike, 5);
  EXPECT_TRUE(IsInterstitialLike(AdType::AppOpen));
  EXPECT_FALSE(IsFullScreen(AdType::Mrec));
  EXPECT_FALSE(IsFullScreen(AdType::Banner));
  EXPECT_TRUE(IsFullScreen(AdType::MrecInter));
}

}  // namespace
}  // namespace tarmac::test
