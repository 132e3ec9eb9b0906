/*
 * Two things drive one chase camera here: game state events switch its automatic reverse view, and
 * a coroutine disables it while a tween moves its transform. Awake publishes the instance and
 * subscribes to the state event, and OnDestroy undoes both.
 */
#include "cars/GameplayCameraManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "framework/GameStateManager.hpp"

namespace {

struct Statics {
  engine::Ref<GameplayCameraManager> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

}  // namespace

GameplayCameraManager* GameplayCameraManager::instance() { return statics().instance.get(); }

void GameplayCameraManager::SetAutoReverse(bool on) {
  if (GameplayCameraManager* self = instance()) self->ApplyAutoReverse(on);
}

void GameplayCameraManager::ApplyAutoReverse(bool on) {
  if (vehicle::ChaseCamera* camera = chaseCamera.get()) camera->useAutoReverse = on;
}

void GameplayCameraManager::Awake() {
  statics().instance = this;
  GameStateManager::OnGameStateChanged().Add(this, &GameplayCameraManager::OnGameStateChanged);
}

void GameplayCameraManager::OnDestroy() {
  GameStateManager::OnGameStateChanged().Remove(this, &GameplayCameraManager::OnGameStateChanged);
  // Cleared only while it still names this object: if another manager has registered in the
  // meantime, its entry must survive this one's destruction.
  if (statics().instance.get() == this) statics().instance = nullptr;
}

void GameplayCameraManager::OnGameStateChanged(GameState current, GameState, const GameStateData&) {
  switch (current) {
    case GameState::Play: ApplyAutoReverse(true); break;
    case GameState::WaitGameOver:
    case GameState::GameOver:
    case GameState::WaitComplete:
    case GameState::Complete: ApplyAutoReverse(false); break;
    // Other states leave the reverse view as it was.
    default: break;
  }
}

engine::Routine GameplayCameraManager::CacheCamera() {
  // Handles, not pointers: the scene may lose any of these while the move runs.
  const engine::Ref<vehicle::ChaseCamera> camera = chaseCamera;
  // Plain pointers suffice for the markers because they are last used before the first co_await.
  engine::Transform* start = startPosistion.get();
  engine::Transform* end = endPosistion.get();
  if (!camera || !start || !end) {
    engine::Debug::LogWarning("GameplayCameraManager: no chase camera or intro markers; the intro move is skipped");
    co_return;
  }
  start->SetParent(nullptr, true);
  end->SetParent(nullptr, true);
  // Disabled before the pose is set, so that the chase camera does not compete with the tween for
  // the same transform.
  camera->set_enabled(false);
  engine::Transform* view = camera->transform();
  view->SetPositionAndRotation(start->position(), start->rotation());
  // The target is read once, so the tween heads for a fixed point and keeps the start marker's
  // rotation. The wait below uses the same constant, which keeps the camera disabled for the
  // tween's whole length.
  engine::DOMove(view, end->position(), kMoveSeconds);
  co_await engine::WaitForSeconds{kMoveSeconds};
  if (vehicle::ChaseCamera* still = camera.get()) still->set_enabled(true);
  co_await engine::WaitForEndOfFrame{};
}
