// The designer-placed listener that turns entering one game state into its event slot.
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "framework/GameStateListener.hpp"
#include "tests/framework/FrameworkFixture.hpp"

namespace tarmac::test {
namespace {

using GSM = GameStateManager;

// Checks when a listener fires its slot as the machine enters a chosen state, and how its enabled
// flag and listeningOnDisable affect that. The fixture creates one machine and builds listeners
// whose slot counts into fired; the tests then drive the machine through its static calls and read
// the counter.
class GameStateListenerTest : public FrameworkTest {
 protected:
  GameStateListener* MakeListener(GameState state, bool listeningOnDisable) {
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<GameStateListener>();
    listener->state = state;
    listener->listeningOnDisable = listeningOnDisable;
    // The slot captures the fixture, so fired adds up over every listener made in one test.
    listener->onStateChanged.Bind([this] { ++fired; });
    return listener;
  }

  GameStateManager* machine = CreateMachine();
  int fired = 0;
};

struct ListenerCase {
  const char* name;
  bool enabled;
  bool listeningOnDisable;
  int fired;
  friend void PrintTo(const ListenerCase& c, std::ostream* os) { *os << c.name; }
};

class GameStateListenerSlots : public GameStateListenerTest, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(GameStateListenerSlots, FireOnEnteringTheirState) {
  GameStateListener* listener = MakeListener(GameState::Play, GetParam().listeningOnDisable);
  listener->set_enabled(GetParam().enabled);
  // isActive follows the enabled flag alone, even for a disabled listener that still fires.
  EXPECT_EQ(listener->isActive(), GetParam().enabled);
  GSM::Ready();
  GSM::Play();
  GSM::Play();  // no change, no event
  GSM::Main();
  EXPECT_EQ(fired, GetParam().fired);
}

// Play is entered once in the sequence, so a listening slot counts 1. Being disabled silences it
// only when listeningOnDisable is false too.
INSTANTIATE_TEST_SUITE_P(Framework, GameStateListenerSlots,
                         ::testing::Values(ListenerCase{"Enabled", true, true, 1},
                                           ListenerCase{"EnabledNotListeningOnDisable", true, false, 1},
                                           ListenerCase{"DisabledListeningOnDisable", false, true, 1},
                                           ListenerCase{"DisabledNotListeningOnDisable", false, false, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(GameStateListenerTest, SlotCanDriveTheMachine) {
  GameStateListener* listener = MakeListener(GameState::WaitComplete, true);
  // This Bind adds to the counting slot from MakeListener and does not replace it: fired still
  // reaches 1, and the machine moves on to Complete from inside the WaitComplete event.
  listener->onStateChanged.Bind(machine, &GameStateManager::SetComplete);
  GSM::WaitComplete();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(GSM::CurrentState(), GameState::Complete);
  EXPECT_EQ(GSM::Last(), GameState::WaitComplete);
}

TEST_F(GameStateListenerTest, DestroyedListenerUnsubscribes) {
  GameStateListener* listener = MakeListener(GameState::Play, true);
  // A count of 1 shows that the listener is the sole subscriber, so the 0 after its destruction
  // can only come from its own unsubscribing.
  EXPECT_EQ(GSM::OnGameStateChanged().Count(), 1u);
  engine::DestroyImmediate(listener->gameObject());
  EXPECT_EQ(GSM::OnGameStateChanged().Count(), 0u);
  GSM::Play();
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace tarmac::test
