// Routines on a MonoBehaviour: waits against game and real time, frame phases, nesting, stopping and
// failures; and the game-time delay of named invocations beside them.
#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "tests/engine/core/Probe.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::MonoBehaviour;
using engine::Routine;
using engine::Time;

constexpr float kQuarter = 0.25f;  // an exact frame length, so waits land on known frames

// The arguments are copied into the coroutine's frame, but the int behind the pointer must outlive
// the wait. A caller that starts it at -1 can tell a wait that never ended.
Routine WaitGame(float seconds, int* resumedAt) {
  co_await engine::WaitForSeconds{seconds};
  *resumedAt = Time::frameCount();
}

Routine WaitReal(float seconds, int* resumedAt) {
  co_await engine::WaitForSecondsRealtime{seconds};
  *resumedAt = Time::frameCount();
}

// Counts once when started, since a routine runs to its first wait inside StartCoroutine, and then
// once a frame. After n frames the count is n + 1.
Routine CountFrames(int* count) {
  for (;;) {
    ++*count;
    co_await engine::NextFrame{};
  }
}

class RoutineTest : public ProbeTest {
 protected:
  MonoBehaviour* Host(const std::string& name = "Host") {
    return GameObject::Create(name)->AddComponent<MonoBehaviour>();
  }
};

// One time scale and the frame on which game-time waits end under it, at a quarter second of real
// time per frame.
struct TimeScaleCase {
  const char* name;
  float timeScale;
  int gameFrame;  // frame on which a 1 s game-time wait ends; -1 for never
  friend void PrintTo(const TimeScaleCase& c, std::ostream* os) { *os << c.name; }
};

class TimeScaleWaits : public RoutineTest, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(TimeScaleWaits, GameTimeFollowsScaleRealTimeDoesNot) {
  Time::set_timeScale(GetParam().timeScale);
  MonoBehaviour* host = Host();
  int game = -1, real = -1, invoked = -1;
  host->StartCoroutine(WaitGame(1.0f, &game));
  host->StartCoroutine(WaitReal(1.0f, &real));
  host->Invoke("Fire", 1.0f, [&invoked] { invoked = Time::frameCount(); });
  // Twenty frames are 5 s of real time. A 1 s game wait needs 4 frames at scale 1 and 8 at scale
  // 0.5, where each frame adds only 0.125 s; at scale 0 game time stands still and the wait never
  // ends.
  Step(20, kQuarter);
  EXPECT_EQ(game, GetParam().gameFrame);
  EXPECT_EQ(invoked, GetParam().gameFrame);
  EXPECT_EQ(real, 4);
}

INSTANTIATE_TEST_SUITE_P(Core, TimeScaleWaits,
                         ::testing::Values(TimeScaleCase{"Normal", 1.0f, 4}, TimeScaleCase{"Half", 0.5f, 8},
                                           TimeScaleCase{"Stopped", 0.0f, -1}),
                         [](const auto& row) { return std::string(row.param.name); });

// Each wait resumes at its own point in the frame. Started in Update of frame 1, it goes on after
// Update in frame 2, then after LateUpdate of that same frame, and last after FixedUpdate but
// before Update in frame 3.
Routine Phases(Probe* p) {
  p->Record("begin");
  co_await engine::NextFrame{};
  p->Record("next");
  co_await engine::WaitForEndOfFrame{};
  p->Record("endOfFrame");
  co_await engine::WaitForFixedUpdate{};
  p->Record("fixed");
}

TEST_F(RoutineTest, WaitsResumeInTheirFramePhase) {
  // One fixed step per frame at a frame length equal to the fixed step.
  GameObject::Create("Obj")->AddComponent<Probe>(
      &calls, "A",
      Probe::Hooks{{"Update",
                    [](Probe& p) {
                      // Without this check each Update would start another routine and their
                      // entries would mix.
                      if (Time::frameCount() == 1) p.StartCoroutine(Phases(&p));
                    }}},
      true);
  for (int i = 0; i < 3; ++i) {
    Step(1, Time::fixedDeltaTime());
    calls.push_back("|frame");
  }
  EXPECT_EQ(calls, (Calls{"Awake:A",      "OnEnable:A",  "Start:A",      "FixedUpdate:A", "Update:A",
                          "begin:A",      "LateUpdate:A", "|frame",      "FixedUpdate:A", "Update:A",
                          "next:A",       "LateUpdate:A", "endOfFrame:A", "|frame",       "FixedUpdate:A",
                          "fixed:A",      "Update:A",    "LateUpdate:A", "|frame"}));
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFrameThePredicateHolds) {
  MonoBehaviour* host = Host();
  bool open = false;
  int resumedAt = -1;
  // The lambda captures nothing and takes pointers as arguments, because a coroutine copies its
  // parameters into its frame but not its lambda's captures. Those would die with the temporary
  // lambda at the end of this statement, before the first resume.
  host->StartCoroutine([](bool* flag, int* at) -> Routine {
    co_await engine::WaitUntil{[flag] { return *flag; }};
    *at = Time::frameCount();
  }(&open, &resumedAt));
  Step(3);
  EXPECT_EQ(resumedAt, -1);
  // Set between frames 3 and 4, so frame 4 is the first on which the predicate holds when it is
  // tested.
  open = true;
  Step();
  EXPECT_EQ(resumedAt, 4);
}

Routine Child(Calls* out) {
  out->push_back("child begin");
  co_await engine::NextFrame{};
  out->push_back("child end");
}

Routine Parent(Calls* out) {
  out->push_back("parent begin");
  // Awaiting a routine starts it at once, so "child begin" is recorded before StartCoroutine
  // returns. When the child ends on frame 1 the parent goes on within that same frame, up to its
  // own next wait.
  co_await Child(out);
  out->push_back("parent after child");
  co_await engine::NextFrame{};
  out->push_back("parent end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeParentContinues) {
  Host()->StartCoroutine(Parent(&calls));
  calls.push_back("|started");
  Step();
  calls.push_back("|frame");
  Step();
  EXPECT_EQ(calls, (Calls{"parent begin", "child begin", "|started", "child end", "parent after child", "|frame",
                          "parent end"}));
}

struct StopCase {
  const char* name;
  void (*act)(GameObject* go);
  int extraRuns;  // runs after the act: a deferred destroy leaves the rest of the frame
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class RoutineStops : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, WhenObjectGoesAway) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* go = GameObject::Create("Obj", parent->transform());
  auto* host = go->AddComponent<MonoBehaviour>();
  // Two of the rows free the object, after which the raw pointer must not be used; the Ref tells
  // whether it can still be switched on below.
  const engine::Ref<GameObject> alive(go);
  int count = 0;
  const engine::Coroutine handle = host->StartCoroutine(CountFrames(&count));
  Step(2);
  // One count on starting and one for each of two frames. The sums below build on this 3, so the
  // test stops here if it is off.
  ASSERT_EQ(count, 3);
  GetParam().act(go);
  Step(3);
  EXPECT_EQ(count, 3 + GetParam().extraRuns);
  EXPECT_FALSE(runtime->IsRoutineRunning(handle));
  // Switching everything back on must not revive the routine: being deactivated ends it and does
  // not merely pause it. The parent outlives every row, so it needs no check.
  parent->SetActive(true);
  if (alive) alive->SetActive(true);
  Step(2);
  EXPECT_EQ(count, 3 + GetParam().extraRuns);  // a stopped routine never resumes
}

INSTANTIATE_TEST_SUITE_P(
    Core, RoutineStops,
    ::testing::Values(StopCase{"Deactivated", [](GameObject* go) { go->SetActive(false); }, 0},
                      StopCase{"ParentDeactivated", [](GameObject* go) { go->parent()->SetActive(false); }, 0},
                      StopCase{"Destroyed", [](GameObject* go) { engine::Destroy(go); }, 1},
                      StopCase{"DestroyedImmediately", [](GameObject* go) { engine::DestroyImmediate(go); }, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  MonoBehaviour* host = Host("Sleeper");
  host->gameObject()->SetActive(false);
  int count = 0;
  // The refusal comes before the body runs at all: the handle tests false and the count stays 0,
  // where a started routine would already have counted 1.
  EXPECT_FALSE(host->StartCoroutine(CountFrames(&count)));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(log->Contains("Coroutine couldn't be started because the game object 'Sleeper' is inactive!"));
}

// Takes a pointer to the handle because the handle exists only once StartCoroutine has returned.
// The first wait makes sure the caller has stored it before it is read.
Routine StopsItself(MonoBehaviour* host, const engine::Coroutine* self, Calls* out) {
  co_await engine::NextFrame{};
  host->StopCoroutine(*self);
  out->push_back("after stop");  // the body runs on to its next wait
  co_await engine::NextFrame{};
  out->push_back("resumed");
}

TEST_F(RoutineTest, StopCoroutineFromInsideEndsAtNextWait) {
  MonoBehaviour* host = Host();
  engine::Coroutine self;
  self = host->StartCoroutine(StopsItself(host, &self, &calls));
  // Frame 1 resumes the body, which stops itself; "resumed" would come on frame 2, so three frames
  // are enough to show that it never does.
  Step(3);
  EXPECT_EQ(calls, Calls{"after stop"});
  EXPECT_FALSE(runtime->IsRoutineRunning(self));
}

Routine Fails(Calls* out) {
  out->push_back("before");
  co_await engine::NextFrame{};
  throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
  MonoBehaviour* host = Host();
  int count = 0;
  const engine::Coroutine failing = host->StartCoroutine(Fails(&calls));
  host->StartCoroutine(CountFrames(&count));
  // The failing routine throws on frame 1. The counter was started after it on the same host and
  // still reaches 4, one on starting and three frames.
  Step(3);
  EXPECT_EQ(calls, Calls{"before"});
  EXPECT_FALSE(runtime->IsRoutineRunning(failing));
  EXPECT_EQ(count, 4);
  EXPECT_EQ(log->messages(engine::LogType::Exception), std::vector<std::string>{"routine failed"});
}

}  // namespace
}  // namespace tarmac::test
