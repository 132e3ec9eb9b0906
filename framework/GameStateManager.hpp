#pragma once
// The app-wide game-state machine: one live component, kept across scene loads, that holds the
// current state, the one before it and the data object of the latest transition. Any part of the
// game moves the state through the static transitions named after the target state and follows it
// through OnGameStateChanged(current, last, data). Any state may follow any state; setting the
// current state again stores the new data object but raises nothing.
//
// Transitions other than Ready and Pause throw std::runtime_error when no machine is live, before
// storing anything. A subscriber that throws ends that raise and the exception reaches the caller
// of the transition; the state has already changed.
#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"

class GameStateManager : public engine::MonoBehaviour {
 public:
  using StateEvent = engine::Event<GameState, GameState, const GameStateData&>;
  using StateDelegate = StateEvent::Handler;  // (current, last, data)

  static StateEvent& OnGameStateChanged();

  // The live machine, or none.
  static GameStateManager* instance();
  // None when no machine is live.
  static GameState CurrentState();
  static GameState Last();

  // With `force` the machine first passes through None, so subscribers see a change to Main even
  // when Main is current; that first change still carries the previous data object.
  static void Main(bool force = false, GameStateData data = {});
  static void Load(GameStateData data = {});
  static void Init(GameStateData data = {});
  static void Ready(GameStateData data = {});  // does nothing without a machine
  static void Play(GameStateData data = {});
  static void Pause();  // keeps the previous data object; does nothing without a machine
  static void Restart(GameStateData data = {});
  // ReviceCheckPoint when `isCheckpoint`, else ReviceContinue.
  static void Revice(bool isCheckpoint, GameStateData data = {});
  static void WaitGameOver(GameStateData data = {});
  static void GameOver(GameStateData data = {});
  static void WaitComplete(GameStateData data = {});
  static void Complete(GameStateData data = {});
  static void Next(GameStateData data = {});
  static void Shop(GameStateData data = {});
  static void Other(GameStateData data = {});

  // Operations for designers to bind; each forwards to its transition without data unless stated.
  void SetMain(bool force) { Main(force); }
  void SetLoad() { Load(); }
  void SetInit() { Init(); }
  void SetReady(GameStateData data) { Ready(std::move(data)); }
  void SetPlay() { Play(); }
  void SetRestart() { Restart(); }
  void SetRevice(bool isCheckpoint) { Revice(isCheckpoint); }
  void SetGameOver() { GameOver(); }
  void SetComplete() { Complete(); }

  // The data object of the latest transition.
  const GameStateData& data() const { return data_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  static GameStateManager& Require();
  static void Transition(GameState target, GameStateData data);
  static void SetState(GameState state);

  GameState last_ = GameState::None;
  GameState current_ = GameState::None;
  GameStateData data_;
};
