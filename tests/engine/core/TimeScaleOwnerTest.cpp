// The time-scale owner: overlapping requests of pauses and slow motions, each released by its holder.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Time;
using engine::TimeScaleOwner;
using engine::TimeScaleRequest;

// Pause and Slow take a new request into a slot, while Set and Release act on the request that the
// slot already holds.
enum class Op { Pause, Slow, Set, Release };

// One step of a scenario. Pause and Release ignore the value, so the rows give 0 there.
struct Move {
  Op op;
  int slot;       // which of the holders acts
  float value;    // the slow scale taken or set
  float expected; // the time scale right after
};

struct OverlapCase {
  const char* name;
  std::vector<Move> steps;
  friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};

class Overlapping : public EngineTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlapping, RequestsEndAtScaleOneWithNoneHeld) {
  // Three holders that start out empty. A row may use them in any order and leave some untouched.
  std::array<TimeScaleRequest, 3> held;
  int n = 0;
  for (const Move& s : GetParam().steps) {
    TimeScaleRequest& r = held[s.slot];
    switch (s.op) {
      // Assigning to a slot that already holds a request lets the old one go. Pausing slot 1 twice
      // therefore leaves a single holder, and one Release brings the scale back to 1.
      case Op::Pause: r = TimeScaleOwner::Pause("pause" + std::to_string(s.slot)); break;
      case Op::Slow: r = TimeScaleOwner::Slow("slow" + std::to_string(s.slot), s.value); break;
      case Op::Set: r.Set(s.value); break;
      case Op::Release: r.Release(); break;
    }
    // Checked after each step, since a wrong scale in the middle could be hidden by a correct end.
    // The step number tells which one failed.
    EXPECT_FLOAT_EQ(Time::timeScale(), s.expected) << "after step " << n;
    ++n;
  }
  // Each row has to release all it took, because these checks hold only when no request is left.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(TimeScaleOwner::Holders().empty());
}

// In these rows the lowest scale held wins, a pause counting as 0. With slow motions of 0.25 and
// 0.1 and a pause, the scale is 0; ending the pause gives 0.1, ending the stronger slow motion
// 0.25, and ending the last 1. A Set under a pause is remembered and shows once the pause ends.
// Releasing twice has no further effect.
INSTANTIATE_TEST_SUITE_P(
    TimeScale, Overlapping,
    ::testing::Values(
        OverlapCase{"PauseDuringSlowMotion",
                    {{Op::Slow, 0, 0.1f, 0.1f}, {Op::Pause, 1, 0, 0.0f}, {Op::Release, 1, 0, 0.1f},
                     {Op::Release, 0, 0, 1.0f}}},
        OverlapCase{"SlowMotionReleasedDuringAPause",
                    {{Op::Slow, 0, 0.1f, 0.1f}, {Op::Pause, 1, 0, 0.0f}, {Op::Release, 0, 0, 0.0f},
                     {Op::Release, 1, 0, 1.0f}}},
        OverlapCase{"SlowMotionStartedAndRampedDuringAPause",
                    {{Op::Pause, 1, 0, 0.0f}, {Op::Slow, 0, 0.25f, 0.0f}, {Op::Set, 0, 0.8f, 0.0f},
                     {Op::Release, 1, 0, 0.8f}, {Op::Set, 0, 1.0f, 1.0f}, {Op::Release, 0, 0, 1.0f}}},
        OverlapCase{"AdPauseEndingUnderTwoSlowMotions",
                    {{Op::Slow, 0, 0.25f, 0.25f}, {Op::Slow, 2, 0.1f, 0.1f}, {Op::Pause, 1, 0, 0.0f},
                     {Op::Release, 1, 0, 0.1f}, {Op::Release, 2, 0, 0.25f}, {Op::Release, 0, 0, 1.0f}}},
        OverlapCase{"TwoPausesEachReleaseOnlyTheirOwn",
                    {{Op::Pause, 0, 0, 0.0f}, {Op::Pause, 1, 0, 0.0f}, {Op::Release, 0, 0, 0.0f},
                     {Op::Release, 0, 0, 0.0f}, {Op::Release, 1, 0, 1.0f}}},
        OverlapCase{"RetakingAPauseReplacesIt",
                    {{Op::Pause, 1, 0, 0.0f}, {Op::Pause, 1, 0, 0.0f}, {Op::Release, 1, 0, 1.0f}}},
        OverlapCase{"ScalesOutOfRangeAreClamped",
                    {{Op::Slow, 0, -2.0f, 0.0f}, {Op::Set, 0, 3.0f, 1.0f}, {Op::Set, 0, 0.5f, 0.5f},
                     {Op::Release, 0, 0, 1.0f}}}));

TEST_F(EngineTest, ARequestGoneOutOfScopeIsReleased) {
  {
    TimeScaleRequest pause = TimeScaleOwner::Pause("ads");
    EXPECT_EQ(TimeScaleOwner::Holders(), std::vector<std::string>{"ads"});
    // The move hands the hold over, so there is still one holder and not two. When the scope ends
    // both objects are destroyed, but only the second has anything to release.
    TimeScaleRequest moved = std::move(pause);
    EXPECT_FALSE(pause.held());
    EXPECT_TRUE(moved.held());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  }
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(TimeScaleOwner::Holders().empty());
}

TEST_F(EngineTest, ATweenWriterStopsWritingOnceItsRequestIsReleased) {
  TimeScaleRequest slow = TimeScaleOwner::Slow("popup", 0.25f);
  // The writer can outlive the hold, as a tween may still run after its popup has let go. It works
  // through the request: a write sets the scale while the request is held and is ignored
  // afterwards, so the 0.3 below changes nothing.
  const auto write = slow.Writer();
  write(0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  slow.Release();
  write(0.3f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(TimeScaleOwner::Holders().empty());
}

TEST_F(EngineTest, ARequestKeptPastItsRuntimeDoesNothingInTheNext) {
  TimeScaleRequest stale = TimeScaleOwner::Pause("old game");
  // The new runtime starts without the old holders, and the request left over from before no
  // longer counts as held.
  Relaunch();
  EXPECT_FALSE(stale.held());
  TimeScaleRequest slow = TimeScaleOwner::Slow("new game", 0.5f);
  // Must not touch the request taken since: if the stale one were mistaken for it, the scale would
  // jump from 0.5 to 1.
  stale.Release();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(TimeScaleOwner::Holders(), std::vector<std::string>{"new game"});
}

}  // namespace
}  // namespace tarmac::test
