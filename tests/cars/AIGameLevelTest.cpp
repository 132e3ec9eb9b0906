/*
 * Checks how AIGameLevel turns a level point into a list of opponent tiers, each with a scale and
 * a booster rate. The calls are static but work through one live component, so tests create it
 * with Table() and adjust its public fields before asking for values. A table of level points
 * covers the tier order; single tests cover clamping, extra points, instance handling, refused
 * thresholds and the real-time curve.
 */
#include "cars/AIGameLevel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

class AIGameLevelTest : public EngineTest {
 protected:
  AIGameLevel* Table() { return engine::GameObject::Create("AIGameLevel")->AddComponent<AIGameLevel>(); }
};

struct TierCase {
  const char* name;
  float levelPoint;
  std::vector<AILevelType> tiers;
};

class TierTable : public AIGameLevelTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(TierTable, HandsOutTiersStrongestFirst) {
  Table();
  const std::vector<AILevelData> list =
      AIGameLevel::GetAIList(GetParam().levelPoint, static_cast<int>(GetParam().tiers.size()));
  ASSERT_EQ(list.size(), GetParam().tiers.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].type, GetParam().tiers[i]) << i;
    EXPECT_FLOAT_EQ(list[i].scaleValue, AIGameLevel::GetScaleValue(GetParam().levelPoint));
    EXPECT_FLOAT_EQ(list[i].boosterRate, AIGameLevel::GetBosterRate(GetParam().levelPoint));
  }
}

using T = AILevelType;
// The HIGH count is the point divided by 0.8, rounded and capped at two: 0.9 gives 1.125, so one,
// and 4.0 gives 5, so two. The point must also reach 0.8: 0.6 gives 0.75, which would round to
// one, yet MediumOnly expects no HIGH.
INSTANTIATE_TEST_SUITE_P(
    Level, TierTable,
    ::testing::Values(TierCase{"OneHigh", 0.9f, {T::HIGH, T::MEDIUM, T::MEDIUM, T::LOW}},
                      // 2.0 / 0.8 = 2.5 rounds to the even 2.
                      TierCase{"TwoHighs", 2.0f, {T::HIGH, T::HIGH, T::MEDIUM, T::MEDIUM}},
                      TierCase{"AtMostTwoHighs", 4.0f, {T::HIGH, T::HIGH, T::MEDIUM, T::MEDIUM, T::MEDIUM, T::LOW}},
                      TierCase{"BelowMedium", 0.3f, {T::LOW, T::LOW, T::LOW}},
                      TierCase{"MediumOnly", 0.6f, {T::MEDIUM, T::LOW}}),
    [](const ::testing::TestParamInfo<TierCase>& row) { return std::string(row.param.name); });

// The scale is 0.95 plus 0.15 per point, up to a point of 1.5: 0.5 gives 1.025, and 9.0 gives the
// same 1.175 as 1.5.
TEST_F(AIGameLevelTest, ScaleAndBoosterFollowTheClampedLevelPoint) {
  Table();
  EXPECT_FLOAT_EQ(AIGameLevel::GetScaleValue(0.0f), 0.95f);
  EXPECT_FLOAT_EQ(AIGameLevel::GetScaleValue(0.5f), 1.025f);
  EXPECT_FLOAT_EQ(AIGameLevel::GetScaleValue(1.5f), 1.175f);
  EXPECT_FLOAT_EQ(AIGameLevel::GetScaleValue(9.0f), 1.175f);
  EXPECT_FLOAT_EQ(AIGameLevel::GetBosterRate(1.0f), 1.15f);
  EXPECT_FLOAT_EQ(AIGameLevel::GetBosterRate(-1.0f), 0.0f);
  AIGameLevel::set_scaleUp(0.5f);
  EXPECT_FLOAT_EQ(AIGameLevel::GetBosterRate(1.0f), 1.5f);
}

TEST_F(AIGameLevelTest, ATierAddsItsExtraPoints) {
  AIGameLevel* table = Table();
  // The extra raises only the HIGH entry's own values: 0.9 + 0.5 = 1.4, still below 1.5, where the
  // scale stops rising.
  table->levelHigh.pointExtra = 0.5f;
  const std::vector<AILevelData> list = AIGameLevel::GetAIList(0.9f, 2);
  EXPECT_FLOAT_EQ(list[0].scaleValue, AIGameLevel::GetScaleValue(1.4f));
  EXPECT_FLOAT_EQ(list[1].scaleValue, AIGameLevel::GetScaleValue(0.9f));
}

TEST_F(AIGameLevelTest, WithoutAnInstanceThereAreNoTiers) {
  EXPECT_TRUE(AIGameLevel::GetAIList(1.0f, 3).empty());
  EXPECT_EQ(AIGameLevel::GetScaleValueRealTime(0.5f, 0.0f, 2.0f), 1.0f);
}

TEST_F(AIGameLevelTest, TheFirstInstanceStaysAndASecondGoes) {
  AIGameLevel* first = Table();
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
  const engine::Ref<engine::GameObject> second = Table()->gameObject();
  Step();
  EXPECT_EQ(AIGameLevel::instance(), first);
  EXPECT_FALSE(second);
}

TEST_F(AIGameLevelTest, AHighThresholdOfZeroIsRefused) {
  AIGameLevel* table = Table();
  // The HIGH count divides by this threshold, so GetAIList replaces a zero in the field itself.
  table->levelHigh.pointRate = 0.0f;
  const std::vector<AILevelData> list = AIGameLevel::GetAIList(0.9f, 4);
  EXPECT_EQ(table->levelHigh.pointRate, 0.8f);
  EXPECT_TRUE(log->Contains("AIGameLevel: the HIGH tier's pointRate must be above 0; using 0.8"));
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].type, AILevelType::HIGH);
  AIGameLevel::SetAILevel({0.9f, 0.6f, 0.3f});
  EXPECT_EQ(table->levelMedium.pointRate, 0.6f);
  // A refused value falls back to 0.8, not to the 0.9 set just before.
  AIGameLevel::SetAILevel({-1.0f, 0.6f, 0.3f});
  EXPECT_EQ(table->levelHigh.pointRate, 0.8f);
}

TEST_F(AIGameLevelTest, TheRealTimeScaleIsTheCurveClamped) {
  AIGameLevel* table = Table();
  // The curve rises from 0 to 2: 0.25 gives 0.5, and 1.0 gives 2, which the upper bound cuts to
  // 1.5.
  table->realTimeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
  EXPECT_FLOAT_EQ(AIGameLevel::GetScaleValueRealTime(0.25f, 0.0f, 5.0f), 0.5f);
  EXPECT_FLOAT_EQ(AIGameLevel::GetScaleValueRealTime(1.0f, 0.0f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace tarmac::test
