#pragma once
// The sounds of a car, as audio state: an engine source that loops with a pitch following the RPM,
// and with sound effects on, a crash and a skid source. Volumes follow the package's sound-effect
// volume (VehiclePackage::audioVolume) times the car's own volume. Owned by the car controller;
// nothing exists until Create.
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace vehicle {

class CarAudio {
 public:
  // Adds the sources on a child "Audio" of `car`; a second call changes only the settings.
  void Create(engine::GameObject* car, bool soundEffects, float volume);
  bool created() const { return static_cast<bool>(engine_); }
  engine::AudioSource* engineSound() const { return engine_.get(); }
  engine::AudioSource* crashSound() const { return crash_.get(); }
  engine::AudioSource* skidSound() const { return skid_.get(); }

  void Mute(bool mute);
  bool muted() const { return muted_; }
  // Applies the current volumes.
  void Refresh();
  // Engine pitch from the RPM share (0..1) and loudness from the throttle; skid loudness from the
  // sideways slip share (0..1).
  void Update(float rpmShare, float throttle, float skid);

 private:
  engine::Ref<engine::AudioSource> engine_;
  engine::Ref<engine::AudioSource> crash_;
  engine::Ref<engine::AudioSource> skid_;
  float volume_ = 1.0f;
  float engineLoudness_ = 0.5f;
  float skidLoudness_ = 0.0f;
  bool muted_ = false;
};

}  // namespace vehicle
