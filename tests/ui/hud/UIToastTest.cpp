// The notice toast: the notice rules as a table of timed calls, the touch blocker of loading
// toasts, the toast's other static members, and the framework's notices reaching it.
#include "ui/hud/UIToast.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "framework/NoticeToast.hpp"
#include "framework/Wiring.hpp"
#include "tests/support/EngineFixture.hpp"
#include "tests/ui/hud/NoticeToastFixture.hpp"
#include "ui/UiLinks.hpp"

namespace tarmac::test {
namespace {

// Plays timed calls against a real toast in a small scene and checks the text, sounds, fade out
// and touch blocker that result. Hold runs one table row at a time, and the remaining tests call
// the static functions directly. A test that needs a toast builds its scene as a local and steps
// one frame before the first call, so the scene is gone before the fixture is torn down.
constexpr float kFrame = 1.0f / 60.0f;
// Negative, so it cannot equal a row's real time, which counts up from 0. The exact comparison in
// Hold is sound because the same constant is stored and compared.
constexpr float kWhenHiding = -1.0f;  // a call made as soon as the toast begins to fade out

struct NoticeCall {
  float at;  // real seconds, or kWhenHiding
  bool loading;
  std::string text;
  float seconds;
};

struct NoticeRule {
  const char* name;
  std::vector<NoticeCall> calls;
  std::string text;      // the toast's text after the calls
  int sounds;            // show sounds played
  float hidesAt;         // real seconds at which the last fade out begins
  bool blocked = false;  // the touch blocker just after the last call
  float timeScale = 1.0f;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const NoticeRule& r, std::ostream* os) { *os << r.name; }

class NoticeRules : public EngineTest, public ::testing::WithParamInterface<NoticeRule> {
 protected:
  ~NoticeRules() override { runtime.reset(); }
};

// Runs 480 frames, 8 s at 60 a second, which leaves the longest row time to fade out fully. Each
// frame makes the calls that are due, then steps, then stores the status for the next frame.
TEST_P(NoticeRules, Hold) {
  const NoticeRule& rule = GetParam();
  NoticeToastScene scene;
  Step();
  engine::Time::set_timeScale(rule.timeScale);
  // A copy, because calls are erased once made while the row itself is const.
  std::vector<NoticeCall> pending = rule.calls;
  float hidesAt = -1.0f;
  bool blocked = false;
  UIAnimStatus last = UIToast::Status();
  float now = 0.0f;
  // A hide during the show raises IsHiding and then IsShow at once, so the event tells it.
  scene.anim->OnAnimStatusChanged.Add(this, [&](UIAnimStatus s) {
    // Each fade out overwrites the time, so the last one remains, as the table expects.
    if (s == UIAnimStatus::IsHiding) hidesAt = now;
  });
  for (int frame = 0; frame < 8 * 60; ++frame) {
    now = frame * kFrame;
    for (auto call = pending.begin(); call != pending.end();) {
      // Half a frame of slack keeps float rounding from delaying a call: one at 0.5 s is made on
      // frame 30. A kWhenHiding call looks at the status after the previous step, so it lands one
      // frame after the fade begins.
      const bool due = call->at == kWhenHiding ? last == UIAnimStatus::IsHiding : call->at <= now + kFrame / 2;
      if (!due) {
        ++call;
        continue;
      }
      if (call->loading)
        UIToast::ShowLoading(call->text, call->seconds);
      else
        UIToast::ShowNotice(call->text, call->seconds);
      // Text and time together identify the row's last call. The blocker is read before the next
      // step, so it must switch within the call itself.
      if (call->text == rule.calls.back().text && call->at == rule.calls.back().at) blocked = scene.blocker->activeSelf();
      call = pending.erase(call);
    }
    Step();
    last = UIToast::Status();
  }
  // A call still pending means that the fade out it waited for never came, and the other checks
  // would then prove little.
  EXPECT_TRUE(pending.empty());
  EXPECT_EQ(scene.text(), rule.text);
  EXPECT_EQ(NoticeToastScene::Plays(scene.notice), rule.sounds);
  // Times are taken at the start of a frame and a kWhenHiding call comes a frame late, hence the
  // tolerance of two and a half frames.
  EXPECT_NEAR(hidesAt, rule.hidesAt, 2.5f * kFrame);
  EXPECT_EQ(blocked, rule.blocked);
  EXPECT_EQ(UIToast::Status(), UIAnimStatus::IsHide);
  EXPECT_FALSE(scene.blocker->activeSelf()) << "the blocker stays on after the toast";
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoticeRules,
    ::testing::Values(
        NoticeRule{"TheSameTextInAnyCaseChangesNothing",
                   {{0.0f, false, "Not enought Cash", 2.0f}, {0.5f, false, "NOT ENOUGHT CASH", 2.0f}},
                   "Not enought Cash", 1, 2.0f},
        NoticeRule{"OtherTextReplacesItAtOnceWithoutASound",
                   {{0.0f, false, "Booster is Active...", 2.0f}, {0.5f, false, "ABS ON", 2.0f}}, "ABS ON", 1, 2.5f},
        NoticeRule{"NoTimeHidesItAtOnce", {{0.0f, false, "Saved", 0.0f}}, "Saved", 1, 0.0f},
        NoticeRule{"ANoticeDuringTheFadeOutIsShownAfterIt",
                   {{0.0f, false, "Saved", 1.0f}, {kWhenHiding, false, "Not enought Cash", 2.0f}}, "Not enought Cash",
                   2, 3.0f},
        NoticeRule{"TheSameNoticeDuringTheFadeOutIsShownAgain",
                   {{0.0f, false, "Saved", 1.0f}, {kWhenHiding, false, "SAVED", 2.0f}}, "SAVED", 2, 3.0f},
        // ShowLoading leaves the type, so a loading toast plays the notice sound.
        NoticeRule{"ALoadingToastBlocksTouchesUntilItHides",
                   {{0.0f, true, "Thank you for taking out the time!", 3.0f}}, "Thank you for taking out the time!",
                   1, 3.0f, true},
        NoticeRule{"ANoticeOverALoadingToastUnblocksAtOnce",
                   {{0.0f, true, "Loading", 2.0f}, {0.5f, false, "Done", 2.0f}}, "Done", 1, 2.5f, false},
        NoticeRule{"TheTimeIsRealInSlowMotion", {{0.0f, false, "Booster is Active...", 2.0f}}, "Booster is Active...",
                   1, 2.0f, false, 0.25f},
        NoticeRule{"TheTimeIsRealWhileTheGameIsPaused", {{0.0f, false, "Booster is Active...", 2.0f}},
                   "Booster is Active...", 1, 2.0f, false, 0.0f}),
    [](const auto& row) { return std::string(row.param.name); });

class UIToastTest : public EngineTest {
 protected:
  ~UIToastTest() override { runtime.reset(); }
};

TEST_F(UIToastTest, AnIconReplacesThePictureOnlyWhenGiven) {
  NoticeToastScene scene;
  Step();
  engine::Sprite coin("coin", {64.0f, 64.0f});
  UIToast::ShowNotice("Cash", 3.0f, &coin);
  // No icon is passed here, so the coin of the first call must stay.
  UIToast::ShowNotice("More cash", 3.0f);
  EXPECT_EQ(scene.image->sprite(), &coin);
}

TEST_F(UIToastTest, HideStopsTheCountDownAndTheTypePicksTheSound) {
  NoticeToastScene scene;
  Step();
  EXPECT_EQ(UIToast::Type(), UIToast::ToastType::Notice);
  // Set before the show, and ShowError leaves it alone: the loading sound is the one that plays.
  UIToast::SetType(UIToast::ToastType::Loading);
  UIToast::ShowError("Error", 10.0f);
  Step(30);
  EXPECT_EQ(NoticeToastScene::Plays(scene.loading), 1);
  UIToast::Hide();
  // The 10 s are far from over, so an unchanged value 30 frames later means the count was stopped
  // and did not just run out.
  const float left = scene.toast->elapsedTime();
  Step(30);
  EXPECT_EQ(scene.toast->elapsedTime(), left);
  EXPECT_EQ(UIToast::Status(), UIAnimStatus::IsHide);
  UIToast::Hide();  // hidden already: nothing
  EXPECT_EQ(UIToast::Status(), UIAnimStatus::IsHide);
}

TEST_F(UIToastTest, WithoutAToastTheShowsOnlyWarn) {
  UIToast::ShowNotice("a", 1.0f);
  UIToast::ShowLoading("b", 1.0f);
  UIToast::ShowError("c", 1.0f);
  UIToast::Hide();
  UIToast::SetType(UIToast::ToastType::Error);
  // Without an instance the getters fall back to IsHide and Notice, and the Error type set above
  // is not remembered.
  EXPECT_EQ(UIToast::Status(), UIAnimStatus::IsHide);
  EXPECT_EQ(UIToast::Type(), UIToast::ToastType::Notice);
  // Exactly three warnings, one for each show; Hide and SetType stay silent.
  EXPECT_EQ(log->messages(engine::LogType::Warning), std::vector<std::string>(3, "UIToast NULL"));
}

TEST_F(UIToastTest, TheFrameworksNoticesReachTheToast) {
  NoticeToastScene scene;
  Step();
  // The framework calls only its own NoticeToast interface. Wiring UIToastNotice into it must come
  // before the call, as that is what leads to the toast in the scene.
  Wiring<NoticeToast>::Wire(std::make_unique<UIToastNotice>());
  NoticeToast::ShowNotice("Debug mode is ON", 3.0f);
  EXPECT_TRUE(scene.up());
  EXPECT_EQ(scene.text(), "Debug mode is ON");
}

}  // namespace
}  // namespace tarmac::test
