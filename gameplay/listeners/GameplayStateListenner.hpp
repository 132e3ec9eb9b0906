#pragma once
// Turns the gameplay controller's state changes into designer event slots: every entry of the new
// state fires, in list order, with that state.
#include <vector>

#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "gameplay/GameplayController.hpp"

class GameplayStateListenner : public engine::MonoBehaviour {
 public:
  struct Data {
    GameplayController::State state = GameplayController::State::None;
    engine::EventSlot<GameplayController::State> trigger;
  };
  std::vector<Data> listeners;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnStateChanged(GameplayController::State current, GameplayController::State last);
};
