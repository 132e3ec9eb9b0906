/*
 * Pins down the behaviour of the tween engine: easing, delays, loops, clocks, keys, callbacks and
 * lifetime. A test builds a tween through Tweens, chains its settings, steps simulated frames and
 * then reads the driven value and the order of recorded callbacks. Settings are chained before the
 * first Step, because a tween advances when frames are stepped. Two parameterised suites cover
 * clocks and loop types with linear easing, so expected values are plain fractions of the
 * duration. Several tests end by checking that no tween is left active.
 */
#include "engine/tween/Tweens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/tween/TweenRef.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::Ease;
using engine::Tweens;
using engine::UpdateType;

constexpr float kFrame = 0.1f;

// Holds the driven float and the callback log as members, so the lambdas capture `this` and stay
// valid while frames are stepped. The order of entries in `calls` is part of what the tests check.
class TweenTest : public tarmac::test::EngineTest {
 protected:
  // A float the tweens drive, read back by the test.
  engine::Tweener& TweenX(float to, float duration) {
    return Tweens::To([this] { return x; }, [this](float v) { x = v; }, to, duration);
  }
  float x = 0.0f;
  std::vector<std::string> calls;
};

TEST_F(TweenTest, ValueTweenFollowsTheDefaultEaseAndEndsOnce) {
  TweenX(10.0f, 1.0f).OnComplete([this] { calls.push_back("complete"); }).OnKill([this] {
    calls.push_back("kill");
  });
  Step(5, kFrame);
  // At t = 0.5 the ease gives 1 - (1 - 0.5)^2 = 0.75, so x is 0.75 * 10. No ease was set, which is
  // why the default shows here.
  EXPECT_NEAR(x, 7.5f, 1e-4f);  // OutQuad at half time
  EXPECT_TRUE(calls.empty());
  Step(5, kFrame);
  EXPECT_FLOAT_EQ(x, 10.0f);
  // The spare frames finish the tween if rounding left it a hair short, and would expose a second
  // completion or kill.
  Step(3, kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, DelayRunsFirstAndTheStartIsReadWhenItEnds) {
  TweenX(2.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([this] { calls.push_back("start " + std::to_string(x)); });
  Step(3, kFrame);
  EXPECT_TRUE(calls.empty());
  x = 1.0f;  // moved by someone else during the delay
  // Three frames plus these two make up the 0.5 s delay. OnStart then sees the x of 1 written
  // above, not the 0 x had when the tween was created.
  Step(2, kFrame);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "start 1.000000");
  Step(5, kFrame);
  // Halfway from the late-read start of 1 to the end of 2; a start captured at creation would give
  // 1.0.
  EXPECT_NEAR(x, 1.5f, 1e-4f);
}

TEST_F(TweenTest, ValueKindsInterpolateTheirOwnWay) {
  std::vector<int> shown;
  Tweens::Int(5, 0, 5.0f, [&](int v) {
    // Records a value just when it changes, so `shown` becomes the sequence of distinct numbers
    // however many frames repeat them.
    if (shown.empty() || shown.back() != v) shown.push_back(v);
  }).SetEase(Ease::Linear);
  engine::Vector2 anchored(0, 0);
  Tweens::To([&] { return anchored; }, [&](engine::Vector2 v) { anchored = v; }, engine::Vector2(0, -170), 1.0f)
      .SetEase(Ease::Linear);
  engine::Color tint = engine::Color::white();
  Tweens::To([&] { return tint; }, [&](engine::Color c) { tint = c; }, engine::Color::clear(), 1.0f).SetEase(Ease::Linear);
  Step(5, kFrame);
  EXPECT_EQ(anchored, engine::Vector2(0, -85));
  EXPECT_EQ(tint, engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
  // With the 5 frames before, 5.5 s have passed, enough for the 5 s countdown to reach 0. The list
  // shows that it skips no number and ends on the target.
  Step(50, kFrame);
  EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
}

// One row of the clock table: which update the tween steps in, whether it ignores the time scale,
// and the scale in force.
struct ClockCase {
  const char* name;
  UpdateType type;
  bool ignoreTimeScale;
  float timeScale;
  float expected;  // after three frames of 0.1 s real time, linear 0 -> 1 over 1 s
};

class TweenClock : public tarmac::test::EngineTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClock, AdvancesOnItsOwnClock) {
  const ClockCase& c = GetParam();
  float value = 0.0f;
  // The scale is set before the tween is created and stays fixed, so the result is simply elapsed
  // time on the chosen clock.
  engine::Time::set_timeScale(c.timeScale);
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(c.type, c.ignoreTimeScale);
  Step(3, kFrame);
  EXPECT_NEAR(value, c.expected, 1e-4f);
}

// Game time is 0.3 s times the scale, so half speed gives 0.15. Fixed tweens advance in whole
// steps of 0.02 s: at half speed 7 steps fit into 0.15 s, giving 0.14, and the remaining 0.01 s
// has not been played yet. At full speed 15 steps make 0.3.
INSTANTIATE_TEST_SUITE_P(
    Clocks, TweenClock,
    ::testing::Values(ClockCase{"GameTime", UpdateType::Normal, false, 1.0f, 0.3f},
                      ClockCase{"GameTimeHalfSpeed", UpdateType::Normal, false, 0.5f, 0.15f},
                      ClockCase{"GameTimeStopped", UpdateType::Normal, false, 0.0f, 0.0f},
                      ClockCase{"RealTimeWhileStopped", UpdateType::Normal, true, 0.0f, 0.3f},
                      ClockCase{"RealTimeHalfSpeed", UpdateType::Normal, true, 0.5f, 0.3f},
                      ClockCase{"LateHalfSpeed", UpdateType::Late, false, 0.5f, 0.15f},
                      ClockCase{"FixedSteps", UpdateType::Fixed, false, 1.0f, 0.3f},
                      ClockCase{"FixedStepsHalfSpeed", UpdateType::Fixed, false, 0.5f, 0.14f},
                      ClockCase{"FixedStepsStopped", UpdateType::Fixed, false, 0.0f, 0.0f}),
    [](const auto& row) { return std::string(row.param.name); });

// Records, in LateUpdate, the values its tweens have reached by then.
class LateProbe : public engine::MonoBehaviour {
 public:
  // Both pointers have to be set before the first frame is stepped, since LateUpdate dereferences
  // them without a check.
  float* normal = nullptr;
  float* late = nullptr;
  std::vector<std::pair<float, float>> seen;
  void LateUpdate() override { seen.emplace_back(*normal, *late); }
};

TEST_F(TweenTest, LateTweensStepAfterLateUpdate) {
  float normal = 0.0f, late = 0.0f;
  auto* probe = engine::GameObject::Create("probe")->AddComponent<LateProbe>();
  probe->normal = &normal;
  probe->late = &late;
  // This frame runs before the tweens exist and fills seen[0] with zeros, so seen[1] is the first
  // frame in which they move.
  Step(1, kFrame);
  Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { normal = v; }).SetEase(Ease::Linear);
  Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { late = v; }).SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
  Step(1, kFrame);
  ASSERT_EQ(probe->seen.size(), 2u);
  EXPECT_NEAR(probe->seen[1].first, 0.1f, 1e-4f);
  // The probe still reads 0 because the late tween steps after LateUpdate; the check below shows
  // that it did move in the same frame.
  EXPECT_FLOAT_EQ(probe->seen[1].second, 0.0f);
  EXPECT_NEAR(late, 0.1f, 1e-4f);
}

// One row of the loop table; a loop lasts 1 s, so `frames` divided by 10 is the number of loops
// played.
struct LoopCase {
  const char* name;
  int loops;
  engine::LoopType type;
  int frames;  // of 0.1 s
  float expected;
};

class TweenLoops : public tarmac::test::EngineTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlaysEachLoopInItsDirection) {
  const LoopCase& c = GetParam();
  float value = 0.0f;
  Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
  Step(c.frames, kFrame);
  EXPECT_NEAR(value, c.expected, 1e-4f);
}

// The whole part of the elapsed loops picks the direction and the fraction picks the position. 14
// frames of Restart are 0.4 into loop two. 12 frames of Yoyo are 0.2 into the way back, so 0.8. 53
// frames are 0.3 into the sixth loop, which runs backwards, so 0.7. Rows that run past their last
// loop check the resting value.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(LoopCase{"RestartSecondLoop", 3, engine::LoopType::Restart, 14, 0.4f},
                      LoopCase{"RestartEndsAtTheEnd", 3, engine::LoopType::Restart, 35, 1.0f},
                      LoopCase{"YoyoComesBack", 2, engine::LoopType::Yoyo, 12, 0.8f},
                      LoopCase{"YoyoEvenLoopsEndAtTheStart", 2, engine::LoopType::Yoyo, 25, 0.0f},
                      LoopCase{"YoyoOddLoopsEndAtTheEnd", 3, engine::LoopType::Yoyo, 35, 1.0f},
                      LoopCase{"InfiniteYoyoKeepsGoing", -1, engine::LoopType::Yoyo, 53, 0.7f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TweenTest, InfiniteLoopsIgnoreCompleteAndKillWithoutEnding) {
  TweenX(1.0f, 1.0f).SetId("blink").SetLoops(-1, engine::LoopType::Yoyo).OnComplete([this] {
    calls.push_back("complete");
  });
  Step(3, kFrame);
  // The return value is the number of tweens completed; 0 here also means the tween was left
  // running, as IsTweening confirms below.
  EXPECT_EQ(Tweens::Complete("blink"), 0) << "an endless loop cannot be completed";
  EXPECT_EQ(Tweens::CompleteAll(), 0);
  EXPECT_TRUE(Tweens::IsTweening("blink"));
  // Asking for completion makes no difference to an endless loop: the tween is removed and
  // OnComplete stays silent.
  Tweens::Kill("blink", true);
  EXPECT_FALSE(Tweens::IsTweening("blink"));
  EXPECT_TRUE(calls.empty());
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  float a = 0.0f, b = 0.0f;
  Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { a = v; })
      .SetId("volume")
      .OnComplete([this] { calls.push_back("a complete"); })
      .OnKill([this] { calls.push_back("a kill"); });
  Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { b = v; })
      .SetId("pitch")
      .OnComplete([this] { calls.push_back("b complete"); })
      .OnKill([this] { calls.push_back("b kill"); });
  Step(2, kFrame);
  const float bBefore = b;
  // With `true` the tween jumps to its end value and runs OnComplete before OnKill. The plain Kill
  // below leaves the value where it was and runs OnKill alone.
  EXPECT_EQ(Tweens::Kill("volume", true), 1);
  EXPECT_EQ(Tweens::Kill("pitch"), 1);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, bBefore);
  EXPECT_EQ(calls, (std::vector<std::string>{"a complete", "a kill", "b kill"}));
  // The tween is already gone, so a second kill finds nothing and reports 0 without an error.
  EXPECT_EQ(Tweens::Kill("volume"), 0);
}

TEST_F(TweenTest, KeysMatchIdsAndTargets) {
  auto* label = engine::GameObject::Create("label");
  const auto id = label->GetInstanceID();
  // The setters are null on purpose: matching is what counts here, and a tween without a setter
  // can still be found, completed and killed.
  Tweens::Float(0, 1, 1, nullptr).SetId(label);                  // tagged with the object
  Tweens::Float(0, 1, 1, nullptr).SetTarget(label->transform());  // on its transform
  Tweens::Float(0, 1, 1, nullptr).SetId(id);                     // tagged with its instance id
  Tweens::Float(0, 1, 1, nullptr).SetId("label");                 // a text id
  // Exactly one match each time proves that the keys stay apart: the object doesn't also pick up
  // the tween on its transform, nor the one tagged with its instance id.
  EXPECT_EQ(Tweens::Complete(label), 1);
  EXPECT_EQ(Tweens::Complete(label->transform()), 1);
  EXPECT_EQ(Tweens::Kill(id), 1);
  // Text ids match as a whole, so a prefix finds nothing.
  EXPECT_FALSE(Tweens::IsTweening(std::string("lab")));
  EXPECT_EQ(Tweens::Kill(std::string("label")), 1);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
  auto* go = engine::GameObject::Create("mover");
  int updates = 0;
  engine::DOLocalMove(go->transform(), {5, 0, 0}, 1.0f)
      .OnUpdate([&] { ++updates; })
      .OnComplete([this] { calls.push_back("complete"); })
      .OnKill([this] { calls.push_back("kill"); });
  // Tagged by id rather than by target, yet it falls silent with the object too. It is due at 0.5
  // s, while the object dies at the end of the third frame, at 0.3 s.
  Tweens::DelayedCall(0.5f, [this] { calls.push_back("delayed"); }).SetId(go);
  engine::TweenRef ref = Tweens::Float(0, 1, 1, nullptr).SetTarget(go);
  Step(2, kFrame);
  EXPECT_EQ(updates, 2);
  engine::Destroy(go);
  Step(1, kFrame);  // the destroy happens at the end of this frame
  // Read after the frame of the destroy, because the tween may still update in that frame before
  // the object goes.
  const int updatesAtDeath = updates;
  Step(10, kFrame);
  EXPECT_EQ(updates, updatesAtDeath);
  EXPECT_TRUE(calls.empty());
  // The handle turns false once its tween is dead, so a holder can test it before use.
  EXPECT_FALSE(ref);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, CompleteByTargetRunsEndCallbacksThatMayStartTweens) {
  auto* go = engine::GameObject::Create("panel");
  engine::Transform* t = go->transform();
  engine::DOScale(t, 2.0f, 1.0f).OnComplete([this, t] {
    calls.push_back("scale complete");
    // A follow-up on the same target, created during the walk: not reached by this Complete.
    engine::DOLocalMove(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([this] { calls.push_back("move complete"); });
  });
  engine::DOLocalMoveY(t, 3.0f, 1.0f).OnComplete([this] { calls.push_back("y complete"); });
  Step(1, kFrame);
  // Counts the two tweens that existed when the call began; the follow-up made by the first
  // callback is left out and keeps running.
  EXPECT_EQ(Tweens::Complete(t), 2);
  EXPECT_EQ(t->localScale(), engine::Vector3(2, 2, 2));
  EXPECT_FLOAT_EQ(t->localPosition().y, 3.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"scale complete", "y complete"}));
  EXPECT_TRUE(Tweens::IsTweening(t));
  Step(5, kFrame);
  // Five linear frames of 0.1 s on a 1 s move to x = 1, which shows that the follow-up plays
  // normally.
  EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, CallbacksMayKillAndCompleteReentrantly) {
  // Completes itself from its first update: one completion, at the end value.
  TweenX(4.0f, 1.0f).SetId("self").OnUpdate([] { Tweens::Complete("self"); }).OnComplete([this] {
    calls.push_back("self complete");
    Tweens::Complete("self");  // again, from inside its own completion
  });
  // Kills itself from its update: never completes.
  Tweens::Float(0, 1, 0.1f, nullptr)
      .OnUpdate([] { Tweens::Kill("suicide"); })
      .SetId("suicide")
      .OnComplete([this] { calls.push_back("suicide complete"); })
      .OnKill([this] { calls.push_back("suicide kill"); });
  // Its completion kills everything else, including a tween that would step after it in this walk.
  float later = 0.0f;
  // At 0.05 s it ends within the first frame, while the walk over the tweens is still under way.
  Tweens::Float(0, 1, 0.05f, nullptr).OnComplete([this] {
    calls.push_back("killer complete");
    Tweens::KillAll();
  });
  Tweens::Float(0, 1, 1, [&](float v) { later = v; }).OnKill([this] { calls.push_back("later kill"); });
  Step(1, kFrame);
  EXPECT_FLOAT_EQ(x, 4.0f);
  EXPECT_FLOAT_EQ(later, 0.0f);
  // Tweens step in creation order, which fixes the order of this list. "self complete" appears
  // once although Complete is called again from inside the callback.
  EXPECT_EQ(calls, (std::vector<std::string>{"self complete", "suicide kill", "killer complete", "later kill"}));
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, SlowMotionTakesOverFromTheCurrentTimeScale) {
  bool firstDone = false, secondDone = false;
  // The request starts at normal speed, so holding it changes nothing until the tween lowers it.
  engine::TimeScaleRequest slow = engine::TimeScaleOwner::Slow("Slowmotion", 1.0f);
  engine::DOTimeScale(slow, 0.1f, 0.25f).SetId("Slowmotion").OnComplete([&] { firstDone = true; });
  Step(1, kFrame);
  const float reached = engine::Time::timeScale();
  EXPECT_LT(reached, 1.0f);
  // A plain kill keeps the scale where the ramp had got to and skips firstDone, so the next ramp
  // can pick up from there without a jump.
  Tweens::Kill("Slowmotion");
  float startSeen = -1.0f;
  engine::DOTimeScale(slow, 1.0f, 1.5f).SetId("Slowmotion").OnStart([&] { startSeen = engine::Time::timeScale(); }).OnComplete([&] {
    secondDone = true;
  });
  Step(1, kFrame);
  EXPECT_FLOAT_EQ(startSeen, reached);
  // The second ramp runs on the game time it is itself slowing, so it needs more than 15 frames;
  // 200 are plenty.
  Step(200, kFrame);
  EXPECT_FALSE(firstDone);
  EXPECT_TRUE(secondDone);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TweenTest, AThrowingSetterIsLoggedAndKillsOnlyItsTween) {
  // An exception from a setter is caught by the engine and logged. The tween is then dropped
  // without its OnKill, and the other tween still finishes in the same frames.
  Tweens::Float(0, 1, 1, [](float) { throw std::runtime_error("bad setter"); }).OnKill([this] {
    calls.push_back("kill");
  });
  TweenX(1.0f, 0.2f);
  Step(3, kFrame);
  EXPECT_TRUE(log->Contains("bad setter"));
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, FirstTweenCreatedInsideASystemDoesNotRerunThatSystem) {
  int runs = 0;
  // Creating the first tween happens while the FixedStep phase is being run, so whatever the tween
  // engine sets up at that moment must not disturb the walk over the systems.
  runtime->AddSystem(engine::FramePhase::FixedStep, 0, [&] {
    ++runs;
    if (runs == 1) Tweens::Float(0, 1, 1, nullptr).SetUpdate(UpdateType::Fixed);
  });
  // A frame of 0.02 s holds exactly one fixed step, so a count of 2 would mean the system ran
  // twice within that step.
  Step(1, 0.02f);
  EXPECT_EQ(runs, 1);
}

}  // namespace
