#pragma once
// Turns app-wide game states into designer event slots after a delay of real time. Only the first
// entry of a state fires, and one delayed action at most is pending: when the next state arrives
// early, the pending one runs at once. With `actionOnEnable`, enabling the component acts on the
// current state too.
#include <vector>

#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"

class GameStateListeners : public engine::MonoBehaviour {
 public:
  struct GameStateEvent {
    GameState state = GameState::None;
    float delay = 0.5f;  // s of real time
    engine::EventSlot<> action;
  };
  bool actionOnEnable = false;
  std::vector<GameStateEvent> events;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void DoAction(GameState state);

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
};
