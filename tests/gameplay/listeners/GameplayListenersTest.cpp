// The designer-placed listeners: which entries fire for each gameplay message, mode, gameplay state
// and app-wide state, and how long each listens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/listeners/GameStateListeners.hpp"
#include "gameplay/listeners/GameplayMessageListener.hpp"
#include "gameplay/listeners/GameplayModeChangeListener.hpp"
#include "gameplay/listeners/GameplayStateListenner.hpp"
#include "gameplay/listeners/IEDelayComponent.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using State = GameplayController::State;
using Fired = std::vector<std::string>;

// Each test builds its listener with Make, binds slots with Record and compares the whole of
// fired. A missing, extra, repeated or misplaced call therefore fails the test, not just the
// absence of a label.
class GameplayListenersTest : public EngineTest {
 protected:
  template <class T>
  T* Make() {
    return engine::GameObject::Create("Listener")->AddComponent<T>();
  }
  // A slot that records `label` when it fires.
  void Record(engine::EventSlot<>& slot, const std::string& label) {
    // The lambda keeps its own copy of the label, since callers pass temporaries such as
    // std::to_string(i). It also holds the fixture's this, so a bound slot must not fire after the
    // fixture is gone.
    slot.Bind([this, label] { fired.push_back(label); });
  }

  // Labels pile up in call order over a whole test. A test that cares only about later calls has
  // to clear it first.
  Fired fired;
};

// ---- GameplayMessageListener ----

struct MessageCase {
  const char* name;
  bool registerAwake;
  bool enabled;
  std::string message;
  // The indices of the entries that must fire, as text and in list order.
  Fired fired;
  // gtest finds this by argument-dependent lookup and prints the case's name in a failure instead
  // of the struct's raw bytes.
  friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
};

class GameplayMessageListenerCases : public GameplayListenersTest, public ::testing::WithParamInterface<MessageCase> {};

// Entries 0 and 2 share the key "Boost" and entry 1 differs only in case. Sending "Boost" must
// give {"0", "2"}: the search may not stop at the first match, and the comparison may not ignore
// case.
TEST_P(GameplayMessageListenerCases, FireEveryEntryOfTheMessage) {
  const MessageCase& c = GetParam();
  auto* listener = Make<GameplayMessageListener>();
  // Set after AddComponent has returned, and the last row still expects it to count, so the
  // listener has to honour a flag that is changed at this point.
  listener->registerAwake = c.registerAwake;
  listener->actions.resize(4);
  const char* keys[] = {"Boost", "boost", "Boost", ""};
  for (int i = 0; i < 4; ++i) {
    listener->actions[i].message = keys[i];
    Record(listener->actions[i].action, std::to_string(i));
  }
  listener->actions.push_back({"Boost", {}});  // a slot left unset does nothing
  // Enabling or disabling comes after the entries are in place and before the message, so the
  // disabled rows test hearing and not a half-filled list.
  listener->set_enabled(c.enabled);
  GameplayController::GameplayMessage().Invoke(c.message);
  EXPECT_EQ(fired, c.fired);
}

// The lambda at the end turns the row's name into the test's name, so names must be unique and
// hold only characters gtest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Gameplay, GameplayMessageListenerCases,
    ::testing::Values(MessageCase{"DuplicatesAllFireInOrder", false, true, "Boost", {"0", "2"}},
                      MessageCase{"CaseSensitive", false, true, "boost", {"1"}},
                      MessageCase{"EmptyMessageDoesNothing", false, true, "", {}},
                      MessageCase{"UnknownMessage", false, true, "BOOST", {}},
                      MessageCase{"DisabledDoesNotHear", false, false, "Boost", {}},
                      MessageCase{"RegisteredOnAwakeHearsWhileDisabled", true, false, "Boost", {"0", "2"}}),
    [](const auto& row) { return std::string(row.param.name); });

// Uses registerAwake because that registration outlasts disabling, which leaves destruction as the
// thing that has to end it.
TEST_F(GameplayListenersTest, MessageListenerStopsHearingWhenDestroyed) {
  auto* listener = Make<GameplayMessageListener>();
  listener->registerAwake = true;
  listener->actions.push_back({"Go", {}});
  Record(listener->actions[0].action, "go");
  engine::DestroyImmediate(listener->gameObject());
  GameplayController::GameplayMessage().Invoke("Go");
  EXPECT_TRUE(fired.empty());
  // Silence alone could mean that a dead listener ignored the message. A count of zero shows that
  // its registration is gone, and also that nothing else is still subscribed to this shared event.
  EXPECT_EQ(GameplayController::GameplayMessage().Count(), 0u);
}

// ---- GameplayModeChangeListener ----

struct ModeCase {
  GameMode mode;
  // One label for each of the three recorded entries, "do" on a match and "else" otherwise, in
  // list order.
  Fired fired;
};

class GameplayModeChangeListenerCases : public GameplayListenersTest, public ::testing::WithParamInterface<ModeCase> {};

// Every entry reacts to each mode change, by one of its two slots. For Trial the entries Pvp,
// Trial, Pvp give else0, do1, else2.
TEST_P(GameplayModeChangeListenerCases, SplitEntriesIntoDoAndElse) {
  auto* listener = Make<GameplayModeChangeListener>();
  const GameMode modes[] = {GameMode::Pvp, GameMode::Trial, GameMode::Pvp};
  for (int i = 0; i < 3; ++i) {
    // The entry is stored first and bound through back(), so the slots that record are the ones
    // the listener holds.
    listener->actions.push_back({modes[i], {}, {}});
    Record(listener->actions.back().DoAction, "do" + std::to_string(i));
    Record(listener->actions.back().ElseAction, "else" + std::to_string(i));
  }
  // A Pvp row reaches this entry's unset DoAction and the other rows its unset ElseAction, so both
  // sides are tried empty.
  listener->actions.push_back({GameMode::Pvp, {}, {}});  // no slots set
  GameplayController::ModeData data;
  data.mode = GetParam().mode;
  GameplayController::OnModeDataChanged().Invoke(data);
  EXPECT_EQ(fired, GetParam().fired);
  // rfind with position 0 can match only at the start, which makes this a starts-with check on the
  // first logged line. The listener must have logged by now, as front() needs a line to read.
  EXPECT_EQ(log->messages().front().rfind("GameplayModeChangeListener: ", 0), 0u);
}

// Time and Free match no entry, so all three recorded entries take their else side.
INSTANTIATE_TEST_SUITE_P(Gameplay, GameplayModeChangeListenerCases,
                         ::testing::Values(ModeCase{GameMode::Pvp, {"do0", "else1", "do2"}},
                                           ModeCase{GameMode::Trial, {"else0", "do1", "else2"}},
                                           ModeCase{GameMode::Time, {"else0", "else1", "else2"}},
                                           ModeCase{GameMode::Free, {"else0", "else1", "else2"}}));

// The same data is sent twice, once to a disabled listener and once after its destruction. The
// single "free" at the end must come from the first.
TEST_F(GameplayListenersTest, ModeListenerHearsWhileDisabledAndStopsWhenDestroyed) {
  auto* listener = Make<GameplayModeChangeListener>();
  listener->actions.push_back({GameMode::Free, {}, {}});
  Record(listener->actions[0].DoAction, "free");
  listener->set_enabled(false);
  GameplayController::ModeData data;
  data.mode = GameMode::Free;
  GameplayController::OnModeDataChanged().Invoke(data);
  engine::DestroyImmediate(listener->gameObject());
  GameplayController::OnModeDataChanged().Invoke(data);
  EXPECT_EQ(fired, Fired{"free"});
}

// ---- GameplayStateListenner ----

TEST_F(GameplayListenersTest, StateListenerFiresEveryEntryOfEachState) {
  auto* listener = Make<GameplayStateListenner>();
  std::vector<std::pair<int, State>> triggered;
  const State keys[] = {State::FreeRun, State::MissionCompleted, State::FreeRun, State::MissionFailed};
  for (int i = 0; i < 4; ++i) {
    listener->listeners.push_back({keys[i], {}});
    // The index is captured by value because i changes with the loop. The vector is captured by
    // reference, and the listener is destroyed below while the vector still exists.
    listener->listeners.back().trigger.Bind([&triggered, i](State s) { triggered.emplace_back(i, s); });
  }
  struct Row {
    State state;
    std::vector<int> entries;
  };
  // Three of the nine states have entries and the others must stay silent. FreeRun expects {0, 2},
  // both of its duplicates in list order.
  const Row rows[] = {{State::None, {}},           {State::Init, {}},
                      {State::FreeRun, {0, 2}},    {State::AcceptQuest, {}},
                      {State::DoingQuest, {}},     {State::MissionCompleted, {1}},
                      {State::CaptureSpeed, {}},   {State::MissionFailed, {3}},
                      {State::QuitMission, {}}};
  for (const Row& row : rows) {
    triggered.clear();
    // The second argument is None in every row while the expected entries follow the first, and
    // the slot must be handed that first state too.
    GameplayController::OnStateChanged().Invoke(row.state, State::None);
    std::vector<int> entries;
    for (const auto& [entry, state] : triggered) {
      entries.push_back(entry);
      EXPECT_EQ(state, row.state);
    }
    // The state's number is printed because all rows share this line, and a failure would not tell
    // which one broke.
    EXPECT_EQ(entries, row.entries) << static_cast<int>(row.state);
  }
  engine::DestroyImmediate(listener->gameObject());
  triggered.clear();
  // FreeRun has two entries, so an empty result here shows that the destroyed listener is no
  // longer called.
  GameplayController::OnStateChanged().Invoke(State::FreeRun, State::None);
  EXPECT_TRUE(triggered.empty());
}

// ---- GameStateListeners ----

class GameStateListenersTest : public GameplayListenersTest {
 protected:
  void SetUp() override {
    engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
    listener = Make<GameStateListeners>();
    AddEvent(GameState::Ready, "ready", 0.5f);
    // With no delay this entry would be recorded ahead of "ready" if it ran at all, so a result of
    // just "ready" proves that only the first entry of a state counts.
    AddEvent(GameState::Ready, "ready again", 0.0f);
    AddEvent(GameState::Play, "play", 0.5f);
    AddEvent(GameState::Complete, "complete", 0.0f);
    listener->events.push_back({GameState::Pause, 0.0f, {}});  // no slot: nothing happens
  }
  void AddEvent(GameState state, const std::string& label, float delay) {
    listener->events.push_back({state, delay, {}});
    Record(listener->events.back().action, label);
  }
  // `seconds` of real time in frames of 0.1 s.
  void Wait(float seconds) { Step(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }

  // Belongs to its game object and dangles once a test destroys that object.
  GameStateListeners* listener = nullptr;
};

struct AppStateCase {
  const char* name;
  // Stored as a function because the rows are built before any fixture exists, and the state may
  // be entered only after SetUp has made the manager and the listener.
  std::function<void()> enter;
  Fired fired;
  friend void PrintTo(const AppStateCase& c, std::ostream* os) { *os << c.name; }
};

class GameStateListenersCases : public GameStateListenersTest, public ::testing::WithParamInterface<AppStateCase> {};

TEST_P(GameStateListenersCases, FireTheFirstEntryOfTheStateAfterItsDelay) {
  GetParam().enter();
  // Wait rounds to whole frames: 0.6 * 10 + 0.5 gives 6 frames of 0.1 s, one more than the longest
  // delay of 0.5 s needs.
  Wait(0.6f);
  EXPECT_EQ(fired, GetParam().fired);
}

// Main and GameOver have no entry, and Pause has one without a slot. All three must leave fired
// empty.
INSTANTIATE_TEST_SUITE_P(
    Gameplay, GameStateListenersCases,
    ::testing::Values(AppStateCase{"Ready", [] { GameStateManager::Ready(); }, {"ready"}},
                      AppStateCase{"Play", [] { GameStateManager::Play(); }, {"play"}},
                      AppStateCase{"Complete", [] { GameStateManager::Complete(); }, {"complete"}},
                      AppStateCase{"PauseWithoutSlot", [] { GameStateManager::Pause(); }, {}},
                      AppStateCase{"Main", [] { GameStateManager::Main(); }, {}},
                      AppStateCase{"GameOver", [] { GameStateManager::GameOver(); }, {}}),
    [](const auto& row) { return std::string(row.param.name); });

// Ready's 0.5 s wait is cut short after 0.2 s by Play, which runs the pending action first and
// then starts its own 0.5 s from zero.
TEST_F(GameStateListenersTest, AnEarlyNextStateRunsThePendingActionAtOnce) {
  GameStateManager::Ready();
  Wait(0.2f);
  GameStateManager::Play();
  EXPECT_EQ(fired, Fired{"ready"});
  Wait(0.4f);
  // 0.6 s after Ready its original wait would be over, so a second "ready" here would mean that
  // the cut-short wait was still running. Play is only 0.4 s old.
  EXPECT_EQ(fired, Fired{"ready"});
  Wait(0.2f);
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(fired, (Fired{"ready", "play"}));
}

TEST_F(GameStateListenersTest, DelaysRunInRealTime) {
  // Game time stands still at scale 0, so a delay counted in game time would never end.
  engine::Time::set_timeScale(0.0f);
  GameStateManager::Play();
  Wait(0.6f);
  EXPECT_EQ(fired, Fired{"play"});
}

TEST_F(GameStateListenersTest, ActionOnEnableActsOnTheCurrentState) {
  GameStateManager::Complete();
  // Drops what entering Complete recorded, leaving only the effects of enabling to be checked.
  fired.clear();
  listener->set_enabled(false);
  listener->set_enabled(true);
  EXPECT_TRUE(fired.empty());  // not asked to
  listener->actionOnEnable = true;
  listener->set_enabled(false);
  listener->set_enabled(true);
  // No frame passes after set_enabled, so an entry with zero delay must act inside that call.
  EXPECT_EQ(fired, Fired{"complete"});
}

// Covers both ways a dead listener could still act: the wait that was pending when it was
// destroyed, and a state entered afterwards.
TEST_F(GameStateListenersTest, ADestroyedListenerDropsItsPendingAction) {
  GameStateManager::Play();
  engine::DestroyImmediate(listener->gameObject());
  Wait(0.6f);
  GameStateManager::Ready();
  Wait(0.6f);
  EXPECT_TRUE(fired.empty());
}

// ---- IEDelayComponent ----

TEST_F(GameplayListenersTest, DelayComponentWaitsInGameTime) {
  auto* delays = Make<IEDelayComponent>();
  delays->tasks.resize(4);
  delays->tasks[0].delay = 0.0f;
  Record(delays->tasks[0].DoAction, "now");
  delays->tasks[1].delay = 1.0f;
  Record(delays->tasks[1].DoAction, "after 1 s");
  delays->tasks[2].delay = 0.5f;  // no slot: only its wait counts
  delays->tasks[3].delay = 0.0f;
  Record(delays->tasks[3].DoAction, "last");
  // At half speed the 1 s task needs 2 s of real time and the 0.5 s task needs 1 s.
  engine::Time::set_timeScale(0.5f);
  delays->StartCoroutine(delays->DoActions());
  Step();
  EXPECT_EQ(fired, Fired{"now"});
  Step(100, 0.01f);  // 1 s of real time is 0.5 s of game time
  EXPECT_EQ(fired, Fired{"now"});
  // Now 2.1 s real, 1.05 s game: the second task is done. "last" has no delay of its own but is
  // still held back by the third task's wait.
  Step(110, 0.01f);
  EXPECT_EQ(fired, (Fired{"now", "after 1 s"}));
  // Another 0.55 s of game time, enough for the 0.5 s wait. The ten frames beyond 100 leave room
  // for waits that end on a frame boundary.
  Step(110, 0.01f);
  EXPECT_EQ(fired, (Fired{"now", "after 1 s", "last"}));
}

}  // namespace
}  // namespace tarmac::test
