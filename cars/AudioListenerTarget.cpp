/*
 * Moves one object between two parents as the game state changes. Awake makes it outlive scene
 * loads and subscribes the handler; OnDestroy removes the same subscription, so the event keeps no
 * handler of a destroyed object. Both moves set the local position after the new parent, because
 * it is measured from that parent.
 */
#include "cars/AudioListenerTarget.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/TransformExtend.hpp"
#include "services/MusicManager.hpp"

void AudioListenerTarget::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  GameStateManager::OnGameStateChanged().Add(this, &AudioListenerTarget::OnGameStateChanged);
}

void AudioListenerTarget::OnDestroy() {
  GameStateManager::OnGameStateChanged().Remove(this, &AudioListenerTarget::OnGameStateChanged);
}

void AudioListenerTarget::OnGameStateChanged(GameState current, GameState, const GameStateData&) {
  if (current == GameState::Main) ParkAtMusic();
  if (current == GameState::Ready) FollowMainCamera();
}

void AudioListenerTarget::ParkAtMusic() {
  engine::Transform* music = MusicManager::Transform();
  if (!music) {
    engine::Debug::LogWarning("AudioListenerTarget: no music service; the listener waits at the top of the run-long objects");
    // Detached first, so the object stands at the top level when it is marked again to outlive its
    // scene.
    transform()->SetParent(nullptr);
    engine::DontDestroyOnLoad(gameObject());
  } else {
    transform()->SetParent(music);
  }
  TransformExtend::SetLocalPosition(transform(), engine::Vector3::zero());
}

void AudioListenerTarget::FollowMainCamera() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Debug::LogWarning("AudioListenerTarget: no main camera to follow; the listener stays where it is");
    return;
  }
  transform()->SetParent(camera->transform());
  TransformExtend::SetLocalPosition(transform(), distance);
}
