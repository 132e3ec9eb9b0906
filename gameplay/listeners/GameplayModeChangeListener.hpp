#pragma once
// Turns the scene's new mode data into designer event slots: in list order, each entry of the data's
// mode fires its DoAction and every other entry its ElseAction.
#include <vector>

#include "data/GameMode.hpp"
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "gameplay/GameplayController.hpp"

class GameplayModeChangeListener : public engine::MonoBehaviour {
 public:
  struct Action {
    GameMode mode = GameMode::Time;
    engine::EventSlot<> DoAction;
    engine::EventSlot<> ElseAction;
  };
  std::vector<Action> actions;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnModeDataChanged(const GameplayController::ModeData& data);
};
