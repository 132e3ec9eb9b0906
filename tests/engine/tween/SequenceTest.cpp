/*
 * Checks sequences, which lay tweens, intervals and callbacks on one timeline and play them as the
 * fixture steps frames. Most tests build a sequence, step a counted number of frames and then
 * compare the animated value with the log of callbacks. They cover order, loops, early completion,
 * nested tweens whose target is destroyed, and calls that a sequence refuses. A child reads its
 * start value when the timeline reaches it, so later children continue from where earlier ones
 * left off. Delayed calls are tested here too, on scaled and unscaled time.
 */
#include "engine/tween/Sequence.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenRef.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::Ease;
using engine::Tweens;

// Seconds per step, so ten steps make one second of game time at normal time scale.
constexpr float kFrame = 0.1f;

class SequenceTest : public tarmac::test::EngineTest {
 protected:
  // A linear tween of x that logs its start and completion.
  engine::Tweener& Logged(const std::string& name, float& value, float to, float duration) {
    // The value is captured by reference and must outlive the tween; the name is copied into each
    // callback.
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear)
        .OnStart([this, name] { calls.push_back(name + " start"); })
        .OnComplete([this, name] { calls.push_back(name + " complete"); });
  }
  std::vector<std::string> calls;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksPlayInTimelineOrder) {
  float x = 0.0f, y = 0.0f;
  engine::Sequence& s = Tweens::NewSequence();
  // Append starts at the current end and Join starts together with the tween before it. So a runs
  // from 0 to 1, b from 0 to 0.5, the interval lasts until 1.5, the callback sits there, and c
  // runs from 1.5 to 2.5.
  s.Append(Logged("a", x, 1.0f, 1.0f))
      .Join(Logged("b", y, 2.0f, 0.5f))
      .AppendInterval(0.5f)
      .AppendCallback([this] { calls.push_back("callback"); })
      .Append(Logged("c", x, 5.0f, 1.0f))  // starts from where a left x
      .OnComplete([this] { calls.push_back("sequence complete"); });
  EXPECT_FLOAT_EQ(s.duration(), 2.5f);

  Step(5, kFrame);
  EXPECT_NEAR(x, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(y, 2.0f);
  // Two seconds have passed, so c is halfway from 1 to 5.
  Step(15, kFrame);
  EXPECT_NEAR(x, 3.0f, 1e-4f);
  // Five frames would end at 2.5 on paper; the sixth makes sure that rounding in the summed frame
  // times does not leave the sequence unfinished.
  Step(6, kFrame);
  EXPECT_FLOAT_EQ(x, 5.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a start", "b start", "b complete", "a complete", "callback", "c start",
                                             "c complete", "sequence complete"}));
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

// Both tweens are created while the scale is 1. If the second took its start value then, it would
// go from 1 to 1 and the label would jump back instead of shrinking from 1.1.
TEST_F(SequenceTest, ScalePulseReadsEachStartWhenItIsReached) {
  auto* label = engine::GameObject::Create("label");
  engine::Transform* t = label->transform();
  float peak = 0.0f;
  Tweens::NewSequence()
      .Append(engine::DOScale(t, 1.1f, 0.125f).SetEase(Ease::InCubic))
      .Append(engine::DOScale(t, 1.0f, 0.25f).SetEase(Ease::OutCubic).OnStart([&] { peak = t->localScale().x; }));
  // 16 frames of 0.025 make 0.4 seconds, a little more than the 0.375 the sequence lasts.
  Step(16, 0.025f);
  EXPECT_NEAR(peak, 1.1f, 1e-4f);
  EXPECT_EQ(t->localScale(), engine::Vector3::one());
}

TEST_F(SequenceTest, RestartLoopsRewindTheChildrenAndRerunCallbacks) {
  float x = 0.0f;
  int callbacks = 0;
  Tweens::NewSequence()
      .Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(2);
  // 0.7 seconds is 0.2 into the second pass of 0.5, so x has been rewound to 0 and climbed back to
  // 0.4.
  Step(7, kFrame);
  EXPECT_NEAR(x, 0.4f, 1e-4f);
  EXPECT_EQ(callbacks, 1);
  Step(5, kFrame);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_EQ(callbacks, 2);
}

TEST_F(SequenceTest, CompletingEarlyRunsWhatIsLeftOnce) {
  float x = 0.0f;
  engine::TweenRef s = Tweens::NewSequence()
                           .AppendCallback([this] { calls.push_back("first"); })
                           .Append(Logged("a", x, 1.0f, 1.0f))
                           .AppendCallback([this] { calls.push_back("last"); })
                           .SetId("seq");
  Step(2, kFrame);
  // Completing by id jumps to the end of the timeline: the running tween finishes and the last
  // callback runs, while the first one, already called, is not repeated. The result is the number
  // of tweens completed, with the sequence counting as one.
  EXPECT_EQ(Tweens::Complete("seq"), 1);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "a start", "a complete", "last"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AStartedSequenceOrAnUsedTweenIsNotChanged) {
  engine::Tweener& shared = Tweens::Float(0, 1, 1, nullptr);
  engine::Sequence& first = Tweens::NewSequence().Append(shared);
  // The shared tween already belongs to the first sequence, so this append is refused with a
  // warning and the second stays empty.
  engine::Sequence& second = Tweens::NewSequence().Append(shared);
  EXPECT_FLOAT_EQ(first.duration(), 1.0f);
  EXPECT_FLOAT_EQ(second.duration(), 0.0f);
  Step(1, kFrame);
  // After one step the first sequence has started and its timeline is fixed, which gives the
  // second warning.
  first.Append(Tweens::Float(0, 1, 1, nullptr));
  EXPECT_FLOAT_EQ(first.duration(), 1.0f);
  EXPECT_EQ(log->messages(engine::LogType::Warning).size(), 2u);
}

TEST_F(SequenceTest, ANestedTweenDiesWithItsTargetAndTheRestPlaysOn) {
  auto* go = engine::GameObject::Create("icon");
  float x = 0.0f;
  Tweens::NewSequence()
      .Append(engine::DOLocalMove(go->transform(), {1, 0, 0}, 0.5f))
      .Join(Logged("a", x, 1.0f, 1.0f))
      .OnComplete([this] { calls.push_back("sequence complete"); });
  Step(1, kFrame);
  // Destroys the target after 0.1 seconds, while its 0.5 second move is still running. The joined
  // tween must go on and the sequence must still complete.
  engine::DestroyImmediate(go);
  Step(12, kFrame);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a start", "a complete", "sequence complete"}));
}

struct DelayedCase {
  const char* name;
  bool ignoreTimeScale;
  float timeScale;
  bool expectCalled;
};

// Takes the parameter through WithParamInterface because EngineTest is already a test fixture;
// TestWithParam would bring in a second Test base.
class DelayedCall : public tarmac::test::EngineTest, public ::testing::WithParamInterface<DelayedCase> {};

TEST_P(DelayedCall, WaitsOnItsClock) {
  const DelayedCase& c = GetParam();
  engine::Time::set_timeScale(c.timeScale);
  bool called = false;
  Tweens::DelayedCall(0.5f, [&] { called = true; }, c.ignoreTimeScale);
  // Steps 0.6 seconds against a delay of 0.5. At half speed just 0.3 seconds of game time pass, so
  // that call is still waiting; a call that ignores the time scale is due even at scale 0.
  Step(6, kFrame);
  EXPECT_EQ(called, c.expectCalled);
}

INSTANTIATE_TEST_SUITE_P(Clocks, DelayedCall,
                         ::testing::Values(DelayedCase{"RealTimeWhilePaused", true, 0.0f, true},
                                           DelayedCase{"GameTimeWhilePaused", false, 0.0f, false},
                                           DelayedCase{"GameTimeSlowed", false, 0.5f, false},
                                           DelayedCase{"GameTime", false, 1.0f, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SequenceTest, DelayedCallRunsWhenCompletedButNotWhenKilled) {
  auto* owner = engine::GameObject::Create("listener");
  // The instance id and the object pointer are two different ids for the same object, so each call
  // below can be ended without touching the other.
  const auto tag = owner->GetInstanceID();
  Tweens::DelayedCall(2.0f, [this] { calls.push_back("completed call"); }).SetId(tag);
  Tweens::DelayedCall(2.0f, [this] { calls.push_back("killed call"); }).SetId(owner);
  Step(1, kFrame);
  Tweens::Complete(tag);
  Tweens::Kill(owner);
  // Runs well past the two second delay, to show that the completed call does not run twice and
  // the killed one stays silent.
  Step(30, kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"completed call"}));
}

}  // namespace
