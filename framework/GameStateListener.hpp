#pragma once
// A component designers place to turn the entry into one game state into an event slot: when the
// machine enters `state`, `onStateChanged` is invoked, while the component is enabled or, with
// `listeningOnDisable`, also while it is disabled. It follows the machine from its creation to its
// destruction.
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"

class GameStateListener : public engine::MonoBehaviour {
 public:
  GameState state = GameState::None;
  engine::EventSlot<> onStateChanged;
  bool listeningOnDisable = true;

  // True while the component is enabled.
  bool isActive() const { return isActive_; }

  void Awake() override;
  void OnEnable() override { isActive_ = true; }
  void OnDisable() override { isActive_ = false; }
  void OnDestroy() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);

  bool isActive_ = false;
};
