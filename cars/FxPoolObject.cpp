#include "cars/FxPoolObject.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "vehicle/VehiclePackage.hpp"

void FxPoolObject::Play() {
  isActive_ = true;
  // The game's effect volume, as it hands it to every car's audio.
  const float volume = vehicle::VehiclePackage::audioVolume();
  if (engine::AudioSource* source = audioSource.get(); source && volume > 0.0f) {
    if (!audioClips.empty())
      source->set_clip(audioClips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(audioClips.size())))].get());
    source->set_volume(volume);
    source->Play();
  }
  if (engine::ParticleSystem* system = fx()) system->Play();
  switchOffIn_ = delayDestroy > 0.0f ? delayDestroy : 0.0f;
}

void FxPoolObject::SwitchOff() {
  switchOffIn_ = 0.0f;
  transform()->SetParent(parent.get());
  gameObject()->SetActive(false);
}

void FxPoolObject::OnEnable() { isActive_ = false; }

void FxPoolObject::Update() {
  if (switchOffIn_ <= 0.0f) return;
  switchOffIn_ -= engine::Time::deltaTime();
  if (switchOffIn_ <= 0.0f) SwitchOff();
}

void FxPoolObject::OnDisable() {
  switchOffIn_ = 0.0f;
  if (!isActive_) return;
  // Switched off with its parent: it stays off wherever it goes next, so an idle object never
  // shows again until its next play.
  gameObject()->SetActive(false);
  if (onDisable) onDisable(this);
}
