#pragma once
// A pooled effect: plays its particle system and a random sound, switches itself off after
// `delayDestroy` seconds of game time and, through `onDisable`, goes back to its pool. A new play
// restarts the countdown and any switch-off (its own, or its parent's) cancels it and leaves the
// object off, so no countdown of an earlier play can cut a later one short.
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"

class FxPoolObject : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;  // optional
  std::vector<engine::Ref<engine::AudioClip>> audioClips;
  float delayDestroy = 3.0f;  // seconds until the switch-off; 0 or less: never
  engine::Ref<engine::Transform> parent;  // where it goes back when it switches off
  std::function<void(FxPoolObject*)> onDisable;  // set by the pool: returns the object to it

  bool isActive() const { return isActive_; }
  engine::Transform* tf() { return transform(); }
  engine::ParticleSystem* fx() { return GetComponent<engine::ParticleSystem>(); }

  void Play();
  // Back under `parent`, switched off.
  void SwitchOff();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool isActive_ = false;
  float switchOffIn_ = 0.0f;  // seconds of game time left; 0: no switch-off pending
};
