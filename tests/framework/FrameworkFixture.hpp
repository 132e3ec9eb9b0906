#pragma once
// A fresh world for framework tests: the engine fixture (whose runtime holds the framework's
// statics) and a recorder of the state machine's changes.
#include <ostream>
#include <vector>

#include "framework/GameStateManager.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {

class FrameworkTest : public EngineTest {
 protected:
  static GameStateManager* CreateMachine(const std::string& name = "GameStateManager") {
    return engine::GameObject::Create(name)->AddComponent<GameStateManager>();
  }
};

// One raise of GameStateManager::OnGameStateChanged().
struct StateChange {
  GameState current;
  GameState last;
  GameStateData data;
  friend bool operator==(const StateChange&, const StateChange&) = default;
  friend void PrintTo(const StateChange& c, std::ostream* os) {
    *os << "(" << ToString(c.current) << ", " << ToString(c.last) << ", " << (c.data ? "data" : "none") << ")";
  }
};

// Records every state change from its creation to its destruction.
class StateRecorder {
 public:
  StateRecorder() {
    GameStateManager::OnGameStateChanged().Add(
        this, [this](GameState current, GameState last, const GameStateData& data) {
          changes.push_back({current, last, data});
        });
  }
  ~StateRecorder() { GameStateManager::OnGameStateChanged().Remove(this); }
  StateRecorder(const StateRecorder&) = delete;
  StateRecorder& operator=(const StateRecorder&) = delete;

  std::vector<StateChange> changes;
};

}  // namespace tarmac::test
