/*
 * A physics contact is filtered by its impulse, then becomes one clip on a single audio source;
 * while that source is still playing, further hits are dropped, not queued.
 */
#include "cars/OnCollisionPlaySound.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collision.hpp"

void OnCollisionPlaySound::Awake() {
  if (!audioOnCollision) audioOnCollision = GetComponent<engine::AudioSource>();
}

void OnCollisionPlaySound::OnCollisionEnter(const engine::Collision& collision) {
  const float impulse = collision.impulse.magnitude();
  if (impulse > impulseActive) Play(impulse);
}

void OnCollisionPlaySound::Play(float impulse) {
  engine::AudioSource* source = audioOnCollision.get();
  if (!source || source->isPlaying() || audioClips.empty()) return;
  source->set_clip(audioClips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(audioClips.size())))].get());
  source->set_pitch(engine::Random::Range(0.5f, 1.5f));
  // An impulse of 250 plays at 0.5; anything above 500 is capped at 1.
  source->set_volume(std::min(impulse / 500.0f, 1.0f));
  source->Play();
}
