// The floating toast layer: one toast on screen at a time from a queue, the life counted on game
// time once a toast is fully shown, toasts kept and refreshed by id, the pool, the labels of each
// kind of toast, and toasts or layers that die while the table or the queue still names them.
#include "ui/hud/UIFloatToast.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "gameplay/GameplayController.hpp"
#include "tests/ui/hud/FloatToastFixture.hpp"

namespace tarmac::test {
namespace {

using S = UIAnimStatus;
// Two and a half frames, about 0.042 s. Watch notes a stage only after a whole frame, so a
// measured time can be late by a frame at each end.
constexpr float kTolerance = 2.5f * FloatToastTest::kFrame;

TEST_F(FloatToastTest, QueuedToastsShowOneAfterAnotherEachForItsLife) {
  std::vector<UIToastItem*> items;
  // ShowToast returns the toast at once even when it has to queue, so all three can be watched
  // from the start.
  for (const char* id : {"a", "b", "c"}) items.push_back(UIFloatToast::ShowToast(id, nullptr, id, 1.0f, "", false, "F0"));
  auto stages = Watch(items, 9.0f);

  // Each toast starts to show when the one before it has hidden, so its show time is measured from
  // there. The first is measured from the start of the watch, hence 0.
  float previousHidden = 0.0f;
  for (UIToastItem* item : items) {
    const Stages s = stages[item];
    SCOPED_TRACE(item->toastID);
    EXPECT_NEAR(s.shown - previousHidden, UIFloatToast::kShowSeconds, kTolerance);
    EXPECT_NEAR(s.hiding - s.shown, layer->toastLifeTime, kTolerance);
    EXPECT_NEAR(s.hidden - s.hiding, UIFloatToast::kHideSeconds, kTolerance);
    previousHidden = s.hidden;
  }
  EXPECT_FALSE(layer->existToastOnScreen());
}

// A money counter refreshes its kept toast every frame: one toast follows the number and hides one
// life of game time after the last update, so it lasts twice as long in slow motion.
class KeptToastLife : public FloatToastTest, public ::testing::WithParamInterface<float> {};

TEST_P(KeptToastLife, RefreshedByIdAndExpiresOneLifeOfGameTimeAfterTheLastUpdate) {
  const float timeScale = GetParam();
  // The scale slows the toast's life but not the watch, which counts real time; at 0.5 the life
  // therefore measures twice as long.
  engine::Time::set_timeScale(timeScale);
  UIToastItem* kept = nullptr;
  for (int frame = 0; frame < 180; ++frame) {
    UIToastItem* item = UIFloatToast::UpdateToastValue("money", nullptr, "Cash", frame * 10.0f, "$", false, "F0");
    if (!kept) kept = item;
    // The same toast must come back on each update; a new one per frame would fill the queue.
    ASSERT_EQ(item, kept) << "frame " << frame;
    Step();
  }
  // The last of the 180 updates passes 179 * 10 = 1790.
  EXPECT_EQ(TextOf(kept->valueText), "1790$");
  EXPECT_EQ(kept->status(), S::IsShow);
  EXPECT_TRUE(kept->data.isUpdate);

  // The watch starts right after the last update, so the hiding time is the life left since then.
  // Its length is divided by the scale too, to leave room for the slower run.
  const Stages s = Watch({kept}, 6.0f / timeScale)[kept];
  EXPECT_NEAR(s.hiding, layer->toastLifeTime / timeScale, kTolerance);
  // An expired toast gives up its id, so the next update under "money" has to queue a new one.
  EXPECT_EQ(UIFloatToast::ActiveValueToast("money"), nullptr);

  UIToastItem* next = UIFloatToast::UpdateToastValue("money", nullptr, "Cash", 5.0f, "$", false, "F0");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(UIFloatToast::ActiveValueToast("money"), next);
  EXPECT_EQ(next->status(), S::IsHide);  // queued: a new toast
  EXPECT_EQ(TextOf(next->valueText), "5$");
}

INSTANTIATE_TEST_SUITE_P(TimeScales, KeptToastLife, ::testing::Values(1.0f, 0.5f),
                         [](const auto& row) { return row.param == 1.0f ? "Normal" : "SlowMotion"; });

TEST_F(FloatToastTest, AnUpdateWhileTheKeptToastHidesOpensANewOne) {
  UIToastItem* first = UIFloatToast::UpdateToastValue("drift", nullptr, "Drift", 1.0f, "m", false, "F0");
  // Covers the show time, the whole life and a tenth of a second more, which lands inside the hide
  // animation. The assertion below guards that timing.
  Watch({first}, 0.2f + layer->toastLifeTime + 0.1f);
  ASSERT_EQ(first->status(), S::IsHiding);
  UIToastItem* second = UIFloatToast::UpdateToastValue("drift", nullptr, "Drift", 2.0f, "m", false, "F0");
  EXPECT_NE(second, first);
  const Stages s = Watch({second}, 3.0f)[second];
  // A stage never reached stays at -1, so a positive time proves that the second toast came on
  // screen.
  EXPECT_GT(s.shown, 0.0f);
}

TEST_F(FloatToastTest, BreakToastUpdateOnAQueuedToastLeavesItATenthOfASecondOnceShown) {
  UIToastItem* onScreen = UIFloatToast::ShowToast("first", nullptr, "First", 1.0f, "", false, "F0");
  // Queued behind the first toast, so the break below reaches it before it has been shown.
  UIToastItem* kept = UIFloatToast::UpdateToastValue("streak", nullptr, "Streak", 3.0f, "", false, "F0");
  UIFloatToast::BreakToastUpdate("streak");
  // The id is free at once, although the toast itself is still waiting for its turn.
  EXPECT_EQ(UIFloatToast::ActiveValueToast("streak"), nullptr);
  UIFloatToast::BreakToastUpdate("streak");  // nothing kept any more: nothing happens

  auto stages = Watch({onScreen, kept}, 4.0f);
  EXPECT_GT(stages[kept].shown, stages[onScreen].hidden);
  // The short life counts from the moment the toast is shown, not from the break; otherwise it
  // would run out in the queue.
  EXPECT_NEAR(stages[kept].hiding - stages[kept].shown, UIFloatToast::kBreakSeconds, kTolerance);
}

TEST_F(FloatToastTest, AToastWithNoLifeStillHidesAndLetsTheQueueGoOn) {
  UIToastItem* jump = UIFloatToast::ShowJumpToast("jump", nullptr, "JUMP", 0.0f);
  UIToastItem* after = UIFloatToast::ShowToast("after", nullptr, "After", 1.0f, "", false, "F0");
  auto stages = Watch({jump, after}, 3.0f);
  // Measured from the start of the watch, not from the shown stage: Watch samples once a frame,
  // and a toast without life may pass through that stage between two samples.
  EXPECT_NEAR(stages[jump].hiding, UIFloatToast::kShowSeconds, kTolerance);  // once shown
  EXPECT_GT(stages[after].shown, 0.0f);
}

TEST_F(FloatToastTest, WarmPoolsBuildNoToastsAndJumpToastsAreBuiltOnDemand) {
  // The layer fills its value pool when it is set up, before any toast is asked for; the jump pool
  // starts empty.
  EXPECT_EQ(valueBuilds, layer->valueToastPoolCount);
  EXPECT_EQ(jumpBuilds, 0);
  for (int i = 0; i < 5; ++i) {
    UIToastItem* value = UIFloatToast::ShowToast("v", nullptr, "V", 1.0f, "", false, "F0");
    // Lets the toast finish and return to the pool before the next request, so each round can
    // reuse it.
    Watch({value}, 3.0f);
    ASSERT_EQ(value->status(), S::IsHide);
    EXPECT_FALSE(value->gameObject()->activeSelf());  // back in the pool
    UIToastItem* jump = UIFloatToast::ShowJumpToast("j", nullptr, "J", 0.5f);
    Watch({jump}, 2.0f);
  }
  // Still the two from the start after five rounds, while one jump toast served all five.
  EXPECT_EQ(valueBuilds, 2);
  EXPECT_EQ(jumpBuilds, 1);

  // Three at once need three: the pool grows.
  for (int i = 0; i < 3; ++i) UIFloatToast::ShowToast("v", nullptr, "V", 1.0f, "", false, "F0");
  // No frame runs between the three requests, so none can return: two come from the pool and the
  // third is built.
  EXPECT_EQ(valueBuilds, 3);
}

// What each kind of toast shows. The template's prefix icon has no picture, so a jump toast (which
// keeps the item's own picture) shows none whatever icon it is given.
struct LabelCase {
  const char* name;
  // A function and not a finished toast, because the parameters are made before the fixture has
  // built the layer; the test calls it in its body.
  std::function<UIToastItem*(engine::Sprite* icon)> show;
  std::string message;
  std::string value;
  bool icon;
  bool subfixIcon;
};
// GoogleTest finds this by argument type and prints the row's name instead of the raw bytes of the
// struct.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class ToastLabels : public FloatToastTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ToastLabels, ShowWhatTheirKindSays) {
  engine::Sprite coin("coin", {64.0f, 64.0f});
  UIToastItem* item = GetParam().show(&coin);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(TextOf(item->message), GetParam().message);
  EXPECT_EQ(TextOf(item->valueText), GetParam().value);
  EXPECT_EQ(Shown(item->prefixIcon), GetParam().icon);
  EXPECT_EQ(Shown(item->subfixIcon), GetParam().subfixIcon);
}

// Numbers are rounded by their format before the unit is added: 1250.4 with F0 and $ gives
// "1250$". A second value follows after two spaces and a plus sign. The bare 7.25 with F1 must
// give "7.3", so an exact half rounds away from zero and not to the even digit.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ToastLabels,
    ::testing::Values(
        LabelCase{"JumpToast",
                  [](engine::Sprite* icon) { return UIFloatToast::UpdateJumpToastValue("JumpCrash", icon, "0/3", 0.5f); },
                  "0/3", "", false, false},
        LabelCase{"ValueToast",
                  [](engine::Sprite* icon) {
                    return UIFloatToast::UpdateToastValue("cash", icon, "Cash", 1250.4f, "$", false, "F0");
                  },
                  "Cash", "1250$", true, false},
        LabelCase{"SecondValue",
                  [](engine::Sprite* icon) {
                    return UIFloatToast::UpdateToastValue("near_miss", icon, "Near miss", 12.0f, "", "F0", 3.0f, "F0",
                                                          true, -1.0f);
                  },
                  "Near miss", "12  +3", true, true},
        LabelCase{"SecondValueWithoutIcon",
                  [](engine::Sprite* icon) {
                    // 88.6 rounds up to 89, and the unit belongs to the first value only.
                    return UIFloatToast::UpdateToastValue("crash", icon, "Crash", 88.6f, "KM/H", "F0", 500.0f, "F0",
                                                          false, 1.0f);
                  },
                  "Crash", "89KM/H  +500", true, false},
        LabelCase{"TextAsGiven",
                  [](engine::Sprite*) { return UIFloatToast::ShowToast("drift", nullptr, "Drift", "x2", true); },
                  "Drift", "x2", false, true},
        LabelCase{"BareNumber",
                  [](engine::Sprite*) { return UIFloatToast::ShowToast("n", nullptr, 7.25f, "F1"); }, "", "7.3",
                  false, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FloatToastTest, TheTableAndTheQueueNeverHoldDestroyedToasts) {
  UIToastItem* onScreen = UIFloatToast::UpdateToastValue("money", nullptr, "Cash", 1.0f, "", false, "F0");
  UIToastItem* waiting = UIFloatToast::ShowToast("next", nullptr, "Next", 1.0f, "", false, "F0");
  Watch({onScreen}, 0.5f);
  // Destroyed while shown, so it never hides by itself; the layer must notice and free both the id
  // and the screen, or the waiting toast would never start.
  engine::DestroyImmediate(onScreen->gameObject());
  EXPECT_EQ(UIFloatToast::ActiveValueToast("money"), nullptr);
  EXPECT_GT(Watch({waiting}, 3.0f)[waiting].shown, 0.0f);  // the screen was freed

  // The layer dies with its scene, its kept toasts with it; a new layer starts its own.
  UIFloatToast::UpdateToastValue("money", nullptr, "Cash", 2.0f, "", false, "F0");
  engine::DestroyImmediate(layer->gameObject());
  EXPECT_EQ(UIFloatToast::instance(), nullptr);
  // Without a layer an update returns null and takes no toast.
  EXPECT_EQ(UIFloatToast::UpdateToastValue("money", nullptr, "Cash", 3.0f, "", false, "F0"), nullptr);
  layer = MakeLayer();
  // The id was in use when the old layer died; the new layer must not inherit that entry.
  EXPECT_EQ(UIFloatToast::ActiveValueToast("money"), nullptr);
  UIToastItem* fresh = UIFloatToast::UpdateToastValue("money", nullptr, "Cash", 4.0f, "", false, "F0");
  EXPECT_GT(Watch({fresh}, 1.0f)[fresh].shown, 0.0f);
}

TEST_F(FloatToastTest, TheToastAreaIsHiddenDuringASpeedCapture) {
  using State = GameplayController::State;
  // The first argument is the state being entered and the second the one left, so this starts a
  // capture and the call below ends it.
  GameplayController::OnStateChanged().Invoke(State::CaptureSpeed, State::FreeRun);
  EXPECT_FALSE(area->activeSelf());
  GameplayController::OnStateChanged().Invoke(State::FreeRun, State::CaptureSpeed);
  EXPECT_TRUE(area->activeSelf());
}

TEST_F(FloatToastTest, WithoutATemplateNoToastIsTaken) {
  layer->jumpToastPrefab = nullptr;
  EXPECT_EQ(UIFloatToast::ShowJumpToast("jump", nullptr, "JUMP", 1.0f), nullptr);
  // The updating call must fail in the same way and leave no entry under its id, which the next
  // check confirms.
  EXPECT_EQ(UIFloatToast::UpdateJumpToastValue("jump", nullptr, "JUMP", 1.0f), nullptr);
  EXPECT_EQ(UIFloatToast::ActiveValueToast("jump"), nullptr);
  EXPECT_TRUE(log->Contains("[UIFloatToast] FloatToast has no template for this toast"));
}

}  // namespace
}  // namespace tarmac::test
