#pragma once
// A crash sound for a collision harder than `impulseActive`: a random clip at a random pitch, as
// loud as the impulse (full volume from 500 N·s). It does not follow the effect volume setting.
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class OnCollisionPlaySound : public engine::MonoBehaviour {
 public:
  float impulseActive = 100.0f;
  engine::Ref<engine::AudioSource> audioOnCollision;  // its own when not assigned
  std::vector<engine::Ref<engine::AudioClip>> audioClips;

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  // Only when the source is free and there is a clip.
  void Play(float impulse);
};
