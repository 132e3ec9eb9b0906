#pragma once
// The siren of a police car: while its chase form is on, the sound plays at the siren volume times
// the effect volume and the lights flash, red in even seconds and blue in the other phases, on a
// rhythm of twentieths of a second; otherwise the sound is silent.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class AudioSource;
class Light;
}  // namespace engine

class CarPolice;

class CarPoliceSiren : public engine::MonoBehaviour {
 public:
  enum class SirenMode : int { Off = 0, On = 1 };

  engine::Ref<CarPolice> AI;
  SirenMode sirenMode = SirenMode::Off;
  std::vector<engine::Ref<engine::Light>> redLights, blueLights;
  std::vector<engine::Ref<engine::GameObject>> redLightObjects, blueLightsObjects;
  engine::Ref<engine::AudioSource> sound;
  float sirenVolume = 1.0f;
  float deltaTime = 0.0f;

  void SetSiren(SirenMode state) { sirenMode = state; }

  void Start() override;
  void Update() override;

 private:
  float startTime_ = 0.0f;
};
