// The app-wide game-state machine: transitions, their data, the change event and the one live copy.
#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "tests/framework/FrameworkFixture.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;
using GSM = GameStateManager;

// Checks the static calls of the state machine by their visible effects: current and last state,
// stored data, raised events and log lines. A table runs its transitions twice, with a machine and
// without one, and further tests cover sequences in which a call depends on the one before.
// StateRecorder subscribes on construction, so the place where a test declares it decides which
// changes it sees and its turn among the subscribers.
constexpr const char* kMissingMachine =
    "GameStateManager could not find the GameStateManager object. Please ensure you have added the "
    "Base/GameStateManager Prefab to your scene.";

struct TransitionCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; the data has to come in
  // through the parameter.
  void (*call)(const GameStateData& data);
  const char* stateName;
  // Pins the numeric value of the state, so renumbering the enumeration fails the test.
  int value;
  bool storesData;    // Pause keeps the previous data object
  bool needsMachine;  // Ready and Pause do nothing without a machine
  friend void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }
};

// The forced Main starts from None here and therefore raises one event like the plain call; its
// detour through None shows only when Main is already current. Revice picks one of two states by
// its flag, false for ReviceContinue and true for ReviceCheckPoint. Pause takes no data, so its
// lambda ignores the argument.
const TransitionCase kTransitions[] = {
    {"Main", [](const GameStateData& d) { GSM::Main(false, d); }, "Main", 1, true, true},
    {"MainForced", [](const GameStateData& d) { GSM::Main(true, d); }, "Main", 1, true, true},
    {"Load", [](const GameStateData& d) { GSM::Load(d); }, "Load", 2, true, true},
    {"Init", [](const GameStateData& d) { GSM::Init(d); }, "Init", 3, true, true},
    {"Ready", [](const GameStateData& d) { GSM::Ready(d); }, "Ready", 4, true, false},
    {"Play", [](const GameStateData& d) { GSM::Play(d); }, "Play", 5, true, true},
    {"Pause", [](const GameStateData&) { GSM::Pause(); }, "Pause", 6, false, false},
    {"ReviceContinue", [](const GameStateData& d) { GSM::Revice(false, d); }, "ReviceContinue", 7, true, true},
    {"ReviceCheckPoint", [](const GameStateData& d) { GSM::Revice(true, d); }, "ReviceCheckPoint", 8, true, true},
    {"WaitGameOver", [](const GameStateData& d) { GSM::WaitGameOver(d); }, "WaitGameOver", 9, true, true},
    {"GameOver", [](const GameStateData& d) { GSM::GameOver(d); }, "GameOver", 10, true, true},
    {"WaitComplete", [](const GameStateData& d) { GSM::WaitComplete(d); }, "WaitComplete", 11, true, true},
    {"Complete", [](const GameStateData& d) { GSM::Complete(d); }, "Complete", 12, true, true},
    {"Restart", [](const GameStateData& d) { GSM::Restart(d); }, "Restart", 13, true, true},
    {"Next", [](const GameStateData& d) { GSM::Next(d); }, "Next", 14, true, true},
    {"Shop", [](const GameStateData& d) { GSM::Shop(d); }, "Shop", 15, true, true},
    {"Other", [](const GameStateData& d) { GSM::Other(d); }, "Other", 999, true, true},
};

class GameStateTransitions : public FrameworkTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(GameStateTransitions, SetStateStoreDataAndRaiseOnce) {
  const TransitionCase& c = GetParam();
  CreateMachine();
  StateRecorder recorder;
  const GameStateData data = GameStateData::Of(42);
  c.call(data);
  EXPECT_EQ(static_cast<int>(GSM::CurrentState()), c.value);
  EXPECT_EQ(ToString(GSM::CurrentState()), c.stateName);
  EXPECT_EQ(GSM::Last(), GameState::None);
  // A new machine has no earlier data for Pause to keep, so the expected value is empty.
  const GameStateData expected = c.storesData ? data : GameStateData();
  EXPECT_EQ(recorder.changes, (std::vector<StateChange>{{GSM::CurrentState(), GameState::None, expected}}));
  if (c.storesData) {
    // ASSERT leaves the test on null, which protects the dereference on the next line.
    ASSERT_NE(GSM::instance()->data().As<int>(), nullptr);
    EXPECT_EQ(*GSM::instance()->data().As<int>(), 42);
  }
  EXPECT_EQ(log->messages(LogType::Log),
            std::vector<std::string>{std::string("StateChanged: None --> ") + c.stateName});
}

TEST_P(GameStateTransitions, WithoutMachineRaiseTheErrorOrDoNothing) {
  const TransitionCase& c = GetParam();
  StateRecorder recorder;
  if (c.needsMachine) {
    // A manual try block instead of EXPECT_THROW, because the message is compared as well.
    // ADD_FAILURE is reached only if the call returns normally.
    try {
      c.call(GameStateData::Of(1));
      ADD_FAILURE() << "no error without a machine";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), kMissingMachine);
    }
  } else {
    EXPECT_NO_THROW(c.call(GameStateData::Of(1)));
  }
  // The static getters work without a machine and report None. Neither the error nor the quiet
  // return leaves an event or a log entry.
  EXPECT_EQ(GSM::CurrentState(), GameState::None);
  EXPECT_EQ(GSM::Last(), GameState::None);
  EXPECT_TRUE(recorder.changes.empty());
  EXPECT_TRUE(log->entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Framework, GameStateTransitions, ::testing::ValuesIn(kTransitions),
                         [](const auto& row) { return std::string(row.param.name); });

class GameStateManagerTest : public FrameworkTest {
 protected:
  // Initialised after the base fixture, so the world exists when the machine is added to it.
  GameStateManager* machine = CreateMachine();
};

TEST_F(GameStateManagerTest, SameStateReplacesDataButRaisesNothing) {
  StateRecorder recorder;
  const GameStateData first = GameStateData::Of(std::string("first"));
  const GameStateData second = GameStateData::Of(std::string("second"));
  GSM::Play(first);
  // The state is unchanged, so no event goes out, but the data is swapped all the same.
  // Subscribers learn of the second object only at the next change, here the Pause event below.
  GSM::Play(second);
  EXPECT_EQ(recorder.changes.size(), 1u);
  EXPECT_EQ(machine->data(), second);
  GSM::Pause();  // keeps the data object of the transition before it
  EXPECT_EQ(recorder.changes.back(), (StateChange{GameState::Pause, GameState::Play, second}));
  EXPECT_EQ(GSM::Last(), GameState::Play);
}

TEST_F(GameStateManagerTest, ForcedMainPassesThroughNone) {
  StateRecorder recorder;
  const GameStateData garage = GameStateData::Of(1);
  const GameStateData again = GameStateData::Of(2);
  GSM::Main(false, garage);
  GSM::Main(true, again);
  // The plain call gives one event and the forced one two. The step to None still carries the old
  // data, garage; the new data arrives with the return to Main.
  EXPECT_EQ(recorder.changes, (std::vector<StateChange>{{GameState::Main, GameState::None, garage},
                                                        {GameState::None, GameState::Main, garage},
                                                        {GameState::Main, GameState::None, again}}));
  // Without force, asking for the current state again adds neither an event nor a log line.
  GSM::Main(false);
  EXPECT_EQ(recorder.changes.size(), 3u);
  EXPECT_EQ(log->messages(LogType::Log), (std::vector<std::string>{"StateChanged: None --> Main",
                                                                   "StateChanged: Main --> None",
                                                                   "StateChanged: None --> Main"}));
}

TEST_F(GameStateManagerTest, NestedChangeRunsFirstAndLaterSubscribersGetOuterValues) {
  const GameStateData result = GameStateData::Of(7);
  int token = 0;
  // Moves the machine on from inside the event, so the raise for Complete runs to its end before
  // the one for WaitComplete continues.
  GSM::OnGameStateChanged().Add(&token, [&result](GameState current, GameState, const GameStateData&) {
    if (current == GameState::WaitComplete) GSM::Complete(result);
  });
  // Has to subscribe after the handler above; an earlier recorder would see WaitComplete first.
  StateRecorder later;
  const GameStateData none;
  GSM::WaitComplete();
  // The outer event arrives last with its own values although the machine is already in Complete.
  // A subscriber that needs the present state should ask CurrentState() and not rely on its
  // arguments.
  EXPECT_EQ(later.changes, (std::vector<StateChange>{{GameState::Complete, GameState::WaitComplete, result},
                                                     {GameState::WaitComplete, GameState::None, none}}));
  EXPECT_EQ(GSM::CurrentState(), GameState::Complete);
}

TEST_F(GameStateManagerTest, ThrowingSubscriberEndsRaiseAfterTheStateChanged) {
  int token = 0;
  GSM::OnGameStateChanged().Add(&token, [](GameState, GameState, const GameStateData&) {
    throw std::runtime_error("subscriber failed");
  });
  StateRecorder later;
  // The state is set before subscribers are called, so the exception reaches the caller of Play
  // but undoes nothing. Subscribers after the failing one are not told.
  EXPECT_THROW(GSM::Play(), std::runtime_error);
  EXPECT_EQ(GSM::CurrentState(), GameState::Play);
  EXPECT_TRUE(later.changes.empty());
}

TEST_F(GameStateManagerTest, OneMachineSurvivesSceneLoadsAndCopiesDestroyThemselves) {
  engine::Scene* first = runtime->activeScene();
  GSM::Play();
  // A second scene becomes active first, so the copy is created there and the machine's own scene
  // can be unloaded.
  engine::Scene* level = runtime->CreateScene("Level", 1);
  runtime->SetActiveScene(level);
  engine::Ref<engine::GameObject> copy(CreateMachine("Copy")->gameObject());
  // The copy never takes over, not even before the Step in which it disappears.
  EXPECT_EQ(GSM::instance(), machine);
  Step();
  EXPECT_FALSE(copy);
  // Unloads the scene that was active when the machine was made; object and state both outlive it.
  runtime->UnloadScene(first);
  runtime->UnloadScene(level);
  EXPECT_EQ(GSM::instance(), machine);
  EXPECT_EQ(GSM::CurrentState(), GameState::Play);

  // Destroying the machine brings back the behaviour without one: the getters read None and Init
  // throws.
  engine::DestroyImmediate(machine->gameObject());
  EXPECT_EQ(GSM::instance(), nullptr);
  EXPECT_EQ(GSM::CurrentState(), GameState::None);
  EXPECT_EQ(GSM::Last(), GameState::None);
  EXPECT_THROW(GSM::Init(), std::runtime_error);
}

TEST(GameStateNames, ValueOutsideTheEnumerationReadsAsItsNumber) {
  // A number without a name is printed as digits, so a log line stays readable for an unknown
  // state.
  EXPECT_EQ(ToString(static_cast<GameState>(42)), "42");
  EXPECT_EQ(ToString(GameState::Tutorial), "Tutorial");
}

}  // namespace
}  // namespace tarmac::test
