/*
 * Keeps loudness factors for a car's sounds and applies them to the audio sources in one place.
 * Create makes the sources, Update stores new factors from the driving state, and Refresh
 * multiplies them by the master volume. Until an engine source exists, Update does nothing.
 */
#include "vehicle/CarAudio.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/math/Mathf.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace vehicle {

namespace Mathf = engine::Mathf;

void CarAudio::Create(engine::GameObject* car, bool soundEffects, float volume) {
  volume_ = Mathf::Clamp01(volume);
  // The engine source marks the set as made, so `soundEffects` counts only in the call that
  // creates it.
  if (!engine_ && car) {
    engine::GameObject* holder = engine::GameObject::Create("Audio", car->transform());
    engine::AudioSource* source = holder->AddComponent<engine::AudioSource>();
    source->loop = true;
    source->set_spatialBlend(1.0f);
    engine_ = source;
    if (soundEffects) {
      crash_ = holder->AddComponent<engine::AudioSource>();
      engine::AudioSource* skid = holder->AddComponent<engine::AudioSource>();
      skid->loop = true;
      skid_ = skid;
    }
  }
  Refresh();
}

void CarAudio::Mute(bool mute) {
  // Volumes are left alone, so unmuting needs no Refresh.
  muted_ = mute;
  for (engine::AudioSource* s : {engine_.get(), crash_.get(), skid_.get()})
    if (s) s->mute = mute;
}

void CarAudio::Refresh() {
  // Package volume 0.5 and car volume 0.8 give 0.4; with the throttle closed the engine plays at
  // 0.4 * 0.35 = 0.14.
  const float master = VehiclePackage::audioVolume() * volume_;
  if (engine::AudioSource* s = engine_.get()) s->set_volume(master * engineLoudness_);
  if (engine::AudioSource* s = crash_.get()) s->set_volume(master);
  if (engine::AudioSource* s = skid_.get()) s->set_volume(master * skidLoudness_);
}

void CarAudio::Update(float rpmShare, float throttle, float skid) {
  engine::AudioSource* source = engine_.get();
  if (!source) return;
  // Pitch runs from 0.6 to 2.0; half the RPM range gives 1.3.
  source->set_pitch(0.6f + 1.4f * Mathf::Clamp01(rpmShare));
  engineLoudness_ = 0.35f + 0.65f * Mathf::Clamp01(throttle);
  skidLoudness_ = Mathf::Clamp01(skid);
  Refresh();
}

}  // namespace vehicle
