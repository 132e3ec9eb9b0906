// The store review flow: a refused request keeps the player unrated, a completed launch rates the
// installation for good, and Review works without a component in the scene.
#include "services/InAppReview.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Find.hpp"
#include "framework/GameSettings.hpp"
#include "sdk/ReviewService.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

class InAppReviewTest : public EngineTest {
 protected:
  static sdk::ReviewService& store() { return sdk::ReviewService::Current(); }
  // A second of frames: every scripted store answer is in.
  void Settle() { Step(60); }
  static int StoredRating() { return GameSettings::Get(SettingsKeys::IS_RATED, -1); }

  std::optional<bool> answer;
  InAppReview::Result Record() {
    return [this](bool success) { answer = success; };
  }
};

TEST_F(InAppReviewTest, ReviewCreatesItsObjectAndACompletedLaunchRatesTheInstallation) {
  store().script.launchSuccessful = false;  // the player dismissed the dialog: still rated
  InAppReview::Review(Record());
  ASSERT_NE(engine::GameObject::Find(InAppReview::kObjectName), nullptr);
  Settle();
  EXPECT_EQ(answer, false);
  EXPECT_EQ(store().launches(), 1);
  EXPECT_EQ(StoredRating(), 1);
  EXPECT_TRUE(log->Contains("Review: False True NoError"));

  Relaunch();
  answer.reset();
  InAppReview::Review(Record());
  Settle();
  EXPECT_FALSE(answer.has_value()) << "a rated installation asks nothing and answers nothing";
  EXPECT_EQ(store().flowRequests(), 0);
}

TEST_F(InAppReviewTest, ARefusedRequestAnswersFalseAndALaterRequestTriesAgain) {
  for (const auto error : {sdk::ReviewErrorCode::ErrorRequestingFlow, sdk::ReviewErrorCode::PlayStoreNotFound}) {
    store().script.requestError = error;
    answer.reset();
    InAppReview::Review(Record());
    Settle();
    EXPECT_EQ(answer, false);
    EXPECT_EQ(StoredRating(), -1) << "nothing stored";
    EXPECT_TRUE(log->Contains("Review: Handle error when loading review prompt"));
  }
  EXPECT_EQ(store().launches(), 0);

  store().script.requestError = sdk::ReviewErrorCode::NoError;
  InAppReview::instance()->RequestReview(Record());
  Settle();
  EXPECT_EQ(answer, true);
  EXPECT_TRUE(InAppReview::instance()->isRated());
  EXPECT_TRUE(log->Contains("Review: True True NoError"));
}

}  // namespace
}  // namespace tarmac::test
