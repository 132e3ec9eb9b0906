// The runtime's frame loop: fixed steps against scaled time, and frame systems.
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::FramePhase;
using engine::Time;

// One run of equal frames and the number of fixed steps it must produce. The cap limits how much
// time a single long frame may contribute.
struct FixedStepCase {
  const char* name;
  float frameSeconds;
  int frames;
  float timeScale;
  float maximumDeltaTime;
  int expectedSteps;
  friend void PrintTo(const FixedStepCase& c, std::ostream* os) { *os << c.name; }
};

class FixedSteps : public EngineTest, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedSteps, FollowScaledTime) {
  const FixedStepCase& c = GetParam();
  Time::set_timeScale(c.timeScale);
  Time::set_maximumDeltaTime(c.maximumDeltaTime);
  int steps = 0;
  float stepDelta = 0.0f;
  // Inside a fixed step, deltaTime gives the step length and not the frame's, so it is captured
  // here and compared after the run.
  runtime->AddSystem(FramePhase::FixedStep, 0, [&] {
    ++steps;
    stepDelta = Time::deltaTime();
  });
  Step(c.frames, c.frameSeconds);
  EXPECT_EQ(steps, c.expectedSteps);
  // At scale zero no step runs and the captured value is still its initial 0.
  if (steps > 0) {
    EXPECT_EQ(stepDelta, 0.02f);
  }
}

// One second over 0.02 s gives 50 steps, and half scale gives 25. The 1 s frame capped at 1/3 s
// holds 16 whole steps (16.67 rounded down), and capped at 0.1 s it holds 5.
INSTANTIATE_TEST_SUITE_P(Core, FixedSteps,
                         ::testing::Values(FixedStepCase{"SixtyFps", 1.0f / 60.0f, 60, 1.0f, 1.0f / 3.0f, 50},
                                           FixedStepCase{"HalfScale", 1.0f / 60.0f, 60, 0.5f, 1.0f / 3.0f, 25},
                                           FixedStepCase{"ScaleZero", 1.0f / 60.0f, 60, 0.0f, 1.0f / 3.0f, 0},
                                           FixedStepCase{"LongFrameCapped", 1.0f, 1, 1.0f, 1.0f / 3.0f, 16},
                                           FixedStepCase{"TighterCap", 1.0f, 1, 1.0f, 0.1f, 5}),
                         [](const auto& row) { return std::string(row.param.name); });

class FrameSystems : public EngineTest {};

// The order number counts only within a phase: FrameStart with 9 still precedes Update with -1.
// The systems are added out of sequence, so insertion order cannot pass.
TEST_F(FrameSystems, RunByPhaseAndOrder) {
  std::vector<std::string> seen;
  runtime->AddSystem(FramePhase::Update, 5, [&] { seen.push_back("update 5"); });
  runtime->AddSystem(FramePhase::EndOfFrame, 0, [&] { seen.push_back("end"); });
  runtime->AddSystem(FramePhase::Update, -1, [&] { seen.push_back("update -1"); });
  runtime->AddSystem(FramePhase::FrameStart, 9, [&] { seen.push_back("start"); });
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "update -1", "update 5", "end"}));
}

TEST_F(FrameSystems, AddingOrRemovingDuringAPassRunsEachSystemOnce) {
  std::vector<std::string> seen;
  int removable = 0;
  removable = runtime->AddSystem(FramePhase::Update, 9, [&] { seen.push_back("removed"); });
  runtime->AddSystem(FramePhase::Update, 0, [&] {
    seen.push_back("adder");
    // Changes the list in the first frame only; otherwise the second frame would add both systems
    // again.
    if (Time::frameCount() == 1) {
      // Order -1 lies before the system now running, so early waits for the next frame, while
      // late, at order 1, still runs in this one. The removed system, at 9, has not had its turn
      // and never gets it.
      runtime->AddSystem(FramePhase::Update, -1, [&] { seen.push_back("early"); });
      runtime->AddSystem(FramePhase::Update, 1, [&] { seen.push_back("late"); });
      runtime->RemoveSystem(removable);
    }
  });
  Step();
  seen.push_back("|frame");
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"adder", "late", "|frame", "early", "adder", "late"}));
}

TEST_F(FrameSystems, ASystemMayRemoveItselfAndKeepsItsStateWhileRunning) {
  std::vector<std::string> seen;
  int self = 0;
  // The capture is larger than std::function keeps inline, so it lives on the heap with the system.
  const std::string label(40, 'x');
  // The label is copied into the callback, but self is captured by reference because its value is
  // known only once AddSystem returns.
  self = runtime->AddSystem(FramePhase::Update, 0, [&, label] {
    // Removal comes first, so the later use of label reads the callback's own state after it has
    // left the list; that state must last until the call returns.
    runtime->RemoveSystem(self);
    for (int i = 0; i < 8; ++i) runtime->AddSystem(FramePhase::Update, 1, [] {});  // grows the list
    seen.push_back(label);
  });
  // The second frame shows the removal held: the label appears once, not twice.
  Step(2);
  EXPECT_EQ(seen, (std::vector<std::string>{label}));
}

}  // namespace
}  // namespace tarmac::test
