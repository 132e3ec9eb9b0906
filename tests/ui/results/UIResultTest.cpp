// The result screen: the rating per place, the offers per state and place, and the tripling video
// paying once.
#include "ui/results/UIResult.hpp"

#include <gtest/gtest.h>

#include "data/PaintDatas.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"
#include "tests/ui/results/EndScreenFixture.hpp"

namespace tarmac::test {
namespace {

using engine::ui::UiDriver;
using Outcome = RewardedVideo::Outcome;

// Everything is owned, so no reward panel comes before the result screen.
class UIResultTest : public EndScreenTest {
 protected:
  void SetUp() override {
    EndScreenTest::SetUp();
    DataManager::VehicleDatas()->UnlockAll();
    DataManager::WheelDatas()->UnlockAll();
    DataManager::PaintDatas()->UnlockAll();
  }

  // A result handed to the app state machine as the gameplay does.
  void Result(bool complete, int rank, int reward = 100) {
    // The record is built directly, so place and outcome can be combined freely, such as a first
    // place on a mission that is not complete.
    const GameStateData data = GameStateData::Of(GameplayController::MissionResultData{GameMode::Time, "Run", rank, reward, 0});
    if (complete) GameStateManager::Complete(data);
    else GameStateManager::GameOver(data);
  }
};

// Every round ends in GameOver, and place 0 still extends the winning streak from 2 to 3: the
// place decides the rating, not the state.
TEST_F(UIResultTest, ThePlaceMovesTheStreaksAndTheLevelPoint) {
  struct Case {
    int rank;
    int wins, losses;  // after a streak of 2 wins
    float from, to;    // the level point before the streak bonus
  };
  // From 1.0 the places add 0.5, 0.25 and 0.125 or take 0.25 away. The last row starts at 0.1 to
  // show that a loss stops at zero.
  const Case cases[] = {{0, 3, 0, 1.0f, 1.5f},   {1, 0, 1, 1.0f, 1.25f}, {2, 0, 1, 1.0f, 1.125f},
                        {4, 0, 1, 1.0f, 0.75f}, {5, 0, 1, 0.1f, 0.0f}};
  for (const Case& c : cases) {
    User().set_winStreak(2);
    User().set_levelPoint(c.from);
    // The expectation is a copy of the profile. Its streaks and point must be set before
    // SetLevelPoint, which adds the streak bonus, so the test need not repeat that formula.
    UserData expected = User();
    expected.set_winStreak(c.wins);
    expected.set_loseStreak(c.losses);
    expected.set_levelPoint(c.to);
    expected.SetLevelPoint();
    Result(false, c.rank);
    Run(0.6f);
    EXPECT_EQ(User().winStreak(), c.wins) << c.rank;
    EXPECT_EQ(User().loseStreak(), c.losses) << c.rank;
    EXPECT_FLOAT_EQ(User().levelPoint(), expected.levelPoint()) << c.rank;
    // Leaves the screen before the next round, so that each result opens a fresh display.
    UIResult::instance()->Next();
    Run(1.0f);
  }
}

// The offers come in steps: at 3.5 s the tripling stands alone, and two seconds later the
// no-thanks button joins it. Try again depends on the place, so rank 2 gets it and rank 0 does
// not.
TEST_F(UIResultTest, ASuccessOffersTheTriplingThenNoThanksAndTryAgainBelowFirstPlace) {
  for (int rank : {0, 2}) {
    Result(true, rank);
    Run(3.5f);
    EXPECT_TRUE(Visible("UIEndGame/UIResult/ButtonScaleByAds")) << rank;
    EXPECT_FALSE(Visible("UIEndGame/UIResult/ButtonRestart")) << rank;
    EXPECT_FALSE(Visible("UIEndGame/UIResult/ButtonNoScale")) << rank;
    Run(2.0f);
    EXPECT_TRUE(Visible("UIEndGame/UIResult/ButtonNoScale")) << rank;
    EXPECT_EQ(Visible("UIEndGame/UIResult/ButtonTryAgain"), rank != 0) << rank;
    EXPECT_FALSE(Visible("UIEndGame/UIResult/ButtonNext")) << rank;
    PressThrough();
  }
}

TEST_F(UIResultTest, TheTriplingVideoPaysTheTripledTotalOnceAndLeaves) {
  const int soft = Soft();
  Result(true, 0);
  Run(3.5f);
  UiDriver::Click("UIEndGame/UIResult/ButtonScaleByAds");
  ASSERT_EQ(ads.videos.back(), "UIResult/scale_3");
  // A video that cannot be shown leaves the player on the result with nothing paid, and the same
  // callback can still succeed afterwards.
  ads.videoResult(Outcome::NotAvailable);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Complete);
  auto result = ads.videoResult;
  result(Outcome::Success);
  result(Outcome::Success);
  // An exit after the paid video must not add the plain 137 to the tripled 3 × 137 = 411.
  UIResult::instance()->Next();
  Run(1.0f);
  EXPECT_EQ(Soft(), soft + 3 * (125 + 12));
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
}

}  // namespace
}  // namespace tarmac::test
