// The rating prompt: when leaving a result shows it (a table over the profile and the stored
// threshold), what its two buttons do, and that a refused show loses nothing.
#include "ui/review/PopupReview.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "data/GameConfig.hpp"
#include "data/UserData.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/GameSettings.hpp"
#include "sdk/ReviewService.hpp"
#include "tests/ui/review/ReviewFixture.hpp"

namespace tarmac::test {
namespace {

// Has to differ from every threshold the game stores, including the -1 that stands for never
// again. It also serves as the default when reading, which tells a missing setting from a stored
// one.
constexpr int kUnset = -100;

// One exit from a result: the state before it and what must be seen after it. The threshold acts
// as 3 while nothing is stored, moves to 5 after the first prompt and to -1 after the second.
struct Gate {
  const char* name;
  int storedThreshold;  // kUnset: nothing stored yet
  int wins;  // after the mission, which the data hub counts as one more win
  int playSeconds;
  bool inReview;
  bool firstVehicleChoicePending;
  bool shown;
  int thresholdAfter;  // the stored threshold after leaving the result; kUnset: still nothing stored
};
void PrintTo(const Gate& g, std::ostream* os) { *os << g.name; }

class PopupReviewGates : public ReviewTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(PopupReviewGates, Hold) {
  const Gate& g = GetParam();
  // Written only when the row asks for it, so the other rows exercise the built-in starting
  // threshold and can show that a refused prompt stores nothing.
  if (g.storedThreshold != kUnset) GameSettings::Set(SettingsKeys::WIN_TO_SHOW, g.storedThreshold);
  UserData* user = DataManager::UserData();
  user->totalWin = g.wins - 1;
  user->set_totalTimePlay(g.playSeconds);
  // A configured version one below the running build is what puts the game into review mode for
  // this row.
  if (g.inReview) DataManager::GameConfig()->set_bundleVersion(kBuild - 1);
  if (g.firstVehicleChoicePending) DataManager::GameConfig()->set_FTUE_CharacterSelect(true);

  LeaveResult();
  EXPECT_EQ(Up(review), g.shown);
  EXPECT_EQ(PopupReview::IsShowed(), g.shown);
  EXPECT_EQ(GameSettings::Get(SettingsKeys::WIN_TO_SHOW, kUnset), g.thresholdAfter);
}

// The rows sit on both sides of each limit: 300 seconds make up for missing wins where 299 do not,
// and four wins fall short of a threshold of 5. The last two would pass on wins and time, so their
// own flag is what holds the prompt back.
INSTANTIATE_TEST_SUITE_P(
    LeavingAResult, PopupReviewGates,
    ::testing::Values(Gate{"three_wins", kUnset, 3, 0, false, false, true, 5},
                      Gate{"one_win_and_300_s", kUnset, 1, 300, false, false, true, 5},
                      Gate{"two_wins_and_299_s", kUnset, 2, 299, false, false, false, kUnset},
                      Gate{"five_wins_at_threshold_5", 5, 5, 0, false, false, true, -1},
                      Gate{"four_wins_at_threshold_5", 5, 4, 499, false, false, false, 5},
                      Gate{"never_again", -1, 50, 9000, false, false, false, -1},
                      Gate{"review_mode", kUnset, 3, 300, true, false, false, kUnset},
                      Gate{"first_vehicle_choice_pending", kUnset, 3, 300, false, true, false, kUnset}),
    [](const ::testing::TestParamInfo<Gate>& param) { return std::string(param.param.name); });

TEST_F(ReviewTest, OnlyLeavingAResultOffersThePromptAndOnlyOncePerRun) {
  // Completing the mission makes this ten wins, enough for the first threshold and the next. The
  // refusal at the second exit can therefore only come from the limit per run.
  DataManager::UserData()->totalWin = 9;
  GameStateManager::Complete();
  Settle();
  EXPECT_FALSE(Up(review)) << "reaching the result is not leaving it";
  GameStateManager::Main();
  Settle();
  ASSERT_TRUE(Up(review));
  review->closeButton->Press();
  Settle();
  LeaveResult();
  EXPECT_FALSE(Up(review)) << "once per run, although 9 wins pass the new threshold";
  // A second prompt would have moved the threshold on to -1.
  EXPECT_EQ(PopupReview::WinToShow(), 5);
}

TEST_F(ReviewTest, AShowRefusedWhileAnotherPopupComesInKeepsThePromptForTheNextResult) {
  DataManager::UserData()->totalWin = 3;
  UIAnim* other = feedback->GetComponent<UIAnim>();
  // Set before Show so that the other popup is still coming in when the result is left, which
  // makes the prompt's own show fail.
  other->timeAnimationIn = 5.0f;
  ASSERT_TRUE(other->Show());
  GameStateManager::Complete();
  GameStateManager::Main();
  Step();
  EXPECT_FALSE(review->GetComponent<UIAnim>()->gameObject()->activeSelf());
  EXPECT_FALSE(PopupReview::IsShowed());
  // The threshold and the per-run mark move only with a show that succeeds, so the player does not
  // lose the prompt to a popup that was in the way.
  EXPECT_EQ(PopupReview::WinToShow(), 3);

  // At 60 steps a second this is over six seconds, past the five-second entrance of the other
  // popup.
  Step(400);
  LeaveResult();
  EXPECT_TRUE(Up(review));
  EXPECT_EQ(PopupReview::WinToShow(), 5);
}

TEST_F(ReviewTest, CloseReportsAndOpensTheFeedbackFormAfterTheHide) {
  DataManager::UserData()->totalWin = 3;
  DataManager::UserData()->set_totalPlay(7);
  LeaveResult();
  review->closeButton->Press();
  EXPECT_FALSE(Up(feedback)) << "the form waits for the prompt to hide";
  Settle();
  EXPECT_FALSE(Up(review));
  EXPECT_TRUE(Up(feedback));
  const auto events = Events(AnalyticsEvents::RATE_CLOSE);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(*events[0].parameters, (std::vector<sdk::Parameter>{{"total_play", std::int64_t{7}}}));
  // Closing leads to the feedback form and must not ask the store for a review.
  EXPECT_EQ(sdk::ReviewService::Current().flowRequests(), 0);
}

TEST_F(ReviewTest, SubmitAsksTheStoreReportsAndRunsTheRateActionAfterTheHide) {
  bool rated = false;
  // Showing the prompt directly lets the test pass its own actions; the close action fails the
  // test if submitting ever runs it.
  ASSERT_TRUE(review->Show([&] { rated = true; }, [] { FAIL() << "close action"; }));
  Settle();
  review->submitButton->Press();
  // The press itself does not run the action; it waits until the prompt has hidden, just as the
  // feedback form does after a close.
  EXPECT_FALSE(rated);
  Settle();
  EXPECT_TRUE(rated);
  EXPECT_FALSE(Up(feedback));
  EXPECT_EQ(Events(AnalyticsEvents::RATE_SUBMIT).size(), 1u);
  EXPECT_EQ(sdk::ReviewService::Current().launches(), 1);
  EXPECT_EQ(GameSettings::Get(SettingsKeys::IS_RATED, 0), 1);
}

// Hide is tried on a hidden prompt, on one coming in and on one fully shown. Only the last counts
// as a close and reports the event, and it must cope with the empty actions given to Show.
TEST_F(ReviewTest, HideClosesOnlyAFullyShownPrompt) {
  review->Hide();
  EXPECT_TRUE(Events(AnalyticsEvents::RATE_CLOSE).empty());
  ASSERT_TRUE(review->Show({}, {}));
  review->Hide();
  EXPECT_TRUE(Events(AnalyticsEvents::RATE_CLOSE).empty()) << "still coming in";
  Settle();
  review->Hide();
  Settle();
  EXPECT_FALSE(Up(review));
  EXPECT_EQ(Events(AnalyticsEvents::RATE_CLOSE).size(), 1u);
}

}  // namespace
}  // namespace tarmac::test
