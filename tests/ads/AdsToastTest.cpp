// The ads overlay: messages and pictures used in turn, the fills of a show, a hide and a progress
// update on real time at any time scale, and the static calls without an overlay.
#include "ads/AdsToast.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/resources/Resources.hpp"
#include "tests/ads/AdsToastScene.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;

// Calls the overlay's static functions on hand-built scenes and reads the panel, label, picture
// and bar after stretches of real time. The calls act on the overlay that woke last, so a test
// builds its scene first and then calls. A show fills the bar and hides the panel when it is full,
// a hide hurries the rest, and a progress update stops at its target and stays up. The fill tests
// repeat at three time scales.
constexpr float kFrame = 1.0f / 60.0f;

class AdsToastTest : public EngineTest {
 protected:
  // Runs `seconds` of real time in frames.
  void Run(float seconds) { runtime->RunFor(seconds, kFrame); }
  // Resources takes ownership of the sprite; the returned pointer only serves to compare which
  // picture is shown.
  static engine::Sprite* Picture(const std::string& path, float width, float height) {
    return engine::Resources::Register(path, std::make_unique<engine::Sprite>(path, engine::Vector2{width, height}));
  }
};

TEST_F(AdsToastTest, AWokenOverlayIsHiddenWithAnEmptyBarAndTheLastOneIsInUse) {
  AdsToastScene first;
  first.slider->set_value(0.7f);
  AdsToastScene second;
  EXPECT_FALSE(second.up());
  EXPECT_EQ(second.slider->value(), 0.0f);
  EXPECT_EQ(AdsToast::instance(), second.toast);
  AdsToast::ShowNotice("hello", 1.0f);
  EXPECT_TRUE(second.up());
  EXPECT_FALSE(first.up());
}

// The default shown before the list exists does not use up a turn, and neither does the caller's
// own "Saving". The turns therefore go first, second, then wrap round to first again after
// "Saving".
TEST_F(AdsToastTest, MessagesAreUsedInTurnWhenACallerGivesNone) {
  AdsToastScene scene;
  AdsToast::ShowNotice("", 1.0f);
  EXPECT_EQ(scene.text(), AdsToast::messageDefault) << "no list: the default";
  scene.toast->messages = {"Loading ads", "Almost there"};
  std::vector<std::string> shown;
  for (const char* given : {"", "", "Saving", "", ""}) {
    AdsToast::ShowNotice(given, 1.0f);
    shown.push_back(scene.text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Loading ads", "Almost there", "Saving", "Loading ads", "Almost there"}));
  scene.toast->isToUpperCase = true;
  AdsToast::ShowLoading("Please wait", 1.0f);
  EXPECT_EQ(scene.text(), "PLEASE WAIT");
}

// The fitter gets width over height: 400 / 100 = 4 for the wide picture, 64 / 64 = 1 for the
// square one. The third loading call wraps round to the first picture.
TEST_F(AdsToastTest, LoadingPicturesAreUsedInTurnAndFitTheirProportions) {
  AdsToastScene scene;
  engine::Sprite* wide = Picture("Loading/wide", 400, 100);
  engine::Sprite* square = Picture("Loading/square", 64, 64);
  scene.toast->loadingSpriteInReoucesFolder = {"Loading/wide", "Loading/square"};

  AdsToast::ShowLoading("", 1.0f);
  EXPECT_EQ(scene.image->sprite(), wide);
  EXPECT_FLOAT_EQ(scene.fitter->aspectRatio(), 4.0f);
  EXPECT_TRUE(scene.loading->activeSelf());

  AdsToast::ShowNotice("", 1.0f);
  EXPECT_FALSE(scene.loading->activeSelf()) << "a notice has no picture";
  AdsToast::ShowLoading("", 1.0f);
  EXPECT_EQ(scene.image->sprite(), square) << "a notice does not take a turn";
  EXPECT_FLOAT_EQ(scene.fitter->aspectRatio(), 1.0f);
  AdsToast::ShowLoading("", 1.0f);
  EXPECT_EQ(scene.image->sprite(), wide);

  scene.toast->loadingSpriteInReoucesFolder = {"Loading/missing"};
  AdsToast::ShowLoading("", 1.0f);
  EXPECT_EQ(scene.image->sprite(), wide) << "a missing picture keeps the last one";
  EXPECT_TRUE(log->Contains("AdsToast loading picture NOT FOUND: Loading/missing"));
}

// Each row: a call, then the panel and the bar at moments of real time after it.
struct FillCase {
  const char* name;
  // At 0 scaled time stands still, so a fill that used it would not move at all; at 0.25 it would
  // be four times too slow.
  float timeScale;
};

class AdsToastFills : public AdsToastTest, public ::testing::WithParamInterface<FillCase> {
 protected:
  void SetUp() override { engine::Time::set_timeScale(GetParam().timeScale); }
};

// 0.75 s of 1.5 s is half the bar. The tolerance of 0.02 leaves room for a frame, which moves the
// bar by about 0.011. The panel is up at 1.45 s and gone at 1.55 s.
TEST_P(AdsToastFills, AShowFillsTheBarOverItsDurationThenHides) {
  AdsToastScene scene;
  AdsToast::ShowNotice("Thanks", 1.5f);
  Run(0.75f);
  EXPECT_NEAR(scene.slider->value(), 0.5f, 0.02f);
  EXPECT_TRUE(scene.up());
  Run(0.7f);
  EXPECT_TRUE(scene.up());
  Run(0.1f);
  EXPECT_FALSE(scene.up()) << "a full bar hides at once";
  EXPECT_EQ(scene.slider->value(), 0.0f);
}

// One second of five fills 0.2. The hide covers the remaining 0.8 in 0.25 s, so at a steady rate
// the bar is at 0.84 after 0.2 s and full before 0.3 s.
TEST_P(AdsToastFills, HideLoadingFillsWhatIsLeftInAQuarterSecond) {
  AdsToastScene scene;
  AdsToast::ShowLoading("", 5.0f);
  Run(1.0f);
  EXPECT_NEAR(scene.slider->value(), 0.2f, 0.02f);
  AdsToast::HideLoading();
  Run(0.2f);
  EXPECT_TRUE(scene.up());
  EXPECT_GT(scene.slider->value(), 0.8f);
  Run(0.1f);
  EXPECT_FALSE(scene.up());
  EXPECT_FALSE(scene.loading->activeSelf());
  EXPECT_EQ(scene.slider->value(), 0.0f);
  // Runs past the moment when the first five-second fill would have ended.
  Run(5.0f);
  EXPECT_FALSE(scene.up()) << "the show's own fill was replaced";
}

TEST_P(AdsToastFills, AProgressUpdateMovesTheBarAndStaysUp) {
  AdsToastScene scene;
  // An update must not fall back on this list, unlike a notice or a loading call with an empty
  // text.
  scene.toast->messages = {"unused"};
  AdsToast::SetUpdate("", 0.6f, 1.0f, true);
  EXPECT_TRUE(scene.up());
  EXPECT_TRUE(scene.loading->activeSelf());
  EXPECT_EQ(scene.text(), "") << "an empty message stays empty";
  Run(0.5f);
  EXPECT_NEAR(scene.slider->value(), 0.3f, 0.02f);
  // Well past the one-second duration: the bar rests at its target and the panel does not close by
  // itself.
  Run(3.0f);
  EXPECT_FLOAT_EQ(scene.slider->value(), 0.6f);
  EXPECT_TRUE(scene.up());
  AdsToast::SetUpdate("Loading city", 0.9f, 0.5f, false);
  EXPECT_FALSE(scene.loading->activeSelf());
  EXPECT_EQ(scene.text(), "Loading city");
  Run(0.6f);
  EXPECT_FLOAT_EQ(scene.slider->value(), 0.9f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, AdsToastFills,
                         ::testing::Values(FillCase{"Running", 1.0f}, FillCase{"Paused", 0.0f},
                                           FillCase{"SlowMotion", 0.25f}),
                         [](const auto& row) { return std::string(row.param.name); });

// The zero-length update fills the bar within one frame. Hide(2.0f) then has nothing left to fill,
// so the panel closes inside the call, without another frame.
TEST_F(AdsToastTest, HidingAFullBarClosesAtOnce) {
  AdsToastScene scene;
  AdsToast::SetUpdate("done", 1.0f, 0.0f, true);
  Run(kFrame);
  scene.toast->Hide(2.0f);
  EXPECT_FALSE(scene.up());
  EXPECT_EQ(scene.slider->value(), 0.0f);
}

// Four calls give three warnings, so one of them returns without a word.
TEST_F(AdsToastTest, WithoutAnOverlayTheCallsWarnAndReturn) {
  AdsToast::ShowNotice("a", 1.0f);
  AdsToast::ShowLoading("b", 1.0f);
  AdsToast::HideLoading();
  AdsToast::SetUpdate("c", 0.5f, 1.0f, true);
  EXPECT_EQ(log->messages(LogType::Warning), (std::vector<std::string>{"AdsToast NULL", "AdsToast NULL", "AdsToast NULL"}));
}

}  // namespace
}  // namespace tarmac::test
