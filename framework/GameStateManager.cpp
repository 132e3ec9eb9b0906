/*
 * Runs the app-wide state machine behind static functions that act on one claimed instance. Most
 * transitions go through Transition, which stores the data object and then calls SetState, where
 * the change is made, logged and raised to subscribers. Main, Ready and Pause differ in how they
 * treat data or an absent machine.
 */
#include "framework/GameStateManager.hpp"

#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "framework/PersistentSingleton.hpp"

namespace {
constexpr const char* kMissingMachine =
    "GameStateManager could not find the GameStateManager object. Please ensure you have added the "
    "Base/GameStateManager Prefab to your scene.";

// The event lives beside the handle and not in the machine, so subscribers can register before a
// machine exists and stay registered when it is destroyed.
struct Statics {
  GameStateManager::StateEvent onGameStateChanged;
  engine::Ref<GameStateManager> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }
}  // namespace

GameStateManager::StateEvent& GameStateManager::OnGameStateChanged() { return statics().onGameStateChanged; }
GameStateManager* GameStateManager::instance() { return statics().instance.get(); }

void GameStateManager::Awake() { ClaimPersistentInstance(statics().instance, this); }

void GameStateManager::OnDestroy() {
  // A duplicate being destroyed leaves the claimed machine's handle alone.
  if (statics().instance == this) statics().instance.reset();
}

GameState GameStateManager::CurrentState() {
  const GameStateManager* m = instance();
  return m ? m->current_ : GameState::None;
}

GameState GameStateManager::Last() {
  const GameStateManager* m = instance();
  return m ? m->last_ : GameState::None;
}

GameStateManager& GameStateManager::Require() {
  GameStateManager* m = instance();
  if (!m) throw std::runtime_error(kMissingMachine);
  return *m;
}

void GameStateManager::SetState(GameState state) {
  GameStateManager* m = instance();
  // Entering the current state again raises nothing, yet a caller such as Transition has already
  // replaced the stored data by then.
  if (!m || state == m->current_) return;
  m->last_ = m->current_;
  m->current_ = state;
  engine::Debug::Log("StateChanged: " + ToString(m->last_) + " --> " + ToString(m->current_));
  StateEvent& changed = OnGameStateChanged();
  // The state has changed and been logged by now; without subscribers just the copies and the
  // raise are skipped.
  if (changed.Empty()) return;
  // Copies: a nested change inside a handler must not alter what the later subscribers of this
  // raise receive, and a handler may destroy the machine.
  const GameState current = m->current_;
  const GameState last = m->last_;
  const GameStateData data = m->data_;
  changed.Invoke(current, last, data);
}

void GameStateManager::Transition(GameState target, GameStateData data) {
  // Data goes in before the state changes, so subscribers of this change receive it. Require
  // throws when there is no machine, before anything is altered.
  Require().data_ = std::move(data);
  SetState(target);
}

void GameStateManager::Main(bool force, GameStateData data) {
  Require();
  // Passing through None makes Main a real change even when it is the current state. Subscribers
  // then see two changes, Main to None with the old data and None to Main with the new.
  if (force) SetState(GameState::None);
  // A subscriber of the change to None may have destroyed the machine.
  if (GameStateManager* m = instance()) m->data_ = std::move(data);
  SetState(GameState::Main);
}

void GameStateManager::Ready(GameStateData data) {
  // Unlike Transition, this does nothing without a machine instead of throwing.
  if (GameStateManager* m = instance()) m->data_ = std::move(data);
  SetState(GameState::Ready);
}

// Leaves the stored data as it was, so subscribers get the object of the earlier transition.
void GameStateManager::Pause() { SetState(GameState::Pause); }

void GameStateManager::Revice(bool isCheckpoint, GameStateData data) {
  Transition(isCheckpoint ? GameState::ReviceCheckPoint : GameState::ReviceContinue, std::move(data));
}

void GameStateManager::Load(GameStateData data) { Transition(GameState::Load, std::move(data)); }
void GameStateManager::Init(GameStateData data) { Transition(GameState::Init, std::move(data)); }
void GameStateManager::Play(GameStateData data) { Transition(GameState::Play, std::move(data)); }
void GameStateManager::Restart(GameStateData data) { Transition(GameState::Restart, std::move(data)); }
void GameStateManager::WaitGameOver(GameStateData data) { Transition(GameState::WaitGameOver, std::move(data)); }
void GameStateManager::GameOver(GameStateData data) { Transition(GameState::GameOver, std::move(data)); }
void GameStateManager::WaitComplete(GameStateData data) { Transition(GameState::WaitComplete, std::move(data)); }
void GameStateManager::Complete(GameStateData data) { Transition(GameState::Complete, std::move(data)); }
void GameStateManager::Next(GameStateData data) { Transition(GameState::Next, std::move(data)); }
void GameStateManager::Shop(GameStateData data) { Transition(GameState::Shop, std::move(data)); }
void GameStateManager::Other(GameStateData data) { Transition(GameState::Other, std::move(data)); }
