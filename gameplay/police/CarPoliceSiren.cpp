/*
 * Drives a police car's siren sound and its red and blue lights from Update. The sound follows
 * sirenMode, which is refreshed from the chase form's isUpdate at the end of each Update, so a
 * change is heard one frame later. The lights run on the time since Start and do not read the
 * mode.
 */
#include "gameplay/police/CarPoliceSiren.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Light.hpp"
#include "gameplay/police/CarPolice.hpp"
#include "services/SoundManager.hpp"

namespace {

constexpr float kRiseRate = 50.0f, kFallRate = 10.0f;  // of the gap per second

// Lights fade toward full or off; their objects show while they are lit.
void Flash(const std::vector<engine::Ref<engine::Light>>& lights, const std::vector<engine::Ref<engine::GameObject>>& objects,
           bool lit, float dt) {
  // The clamp stops long frames from overshooting. At 0.02 s a lit light closes the whole gap
  // (0.02 * 50 = 1), while a fading one loses a fifth per frame: 1, 0.8, 0.64.
  const float step = engine::Mathf::Clamp01(dt * (lit ? kRiseRate : kFallRate));
  for (const engine::Ref<engine::Light>& light : lights)
    if (light) light->intensity = engine::Mathf::Lerp(light->intensity, lit ? 1.0f : 0.0f, step);
  for (const engine::Ref<engine::GameObject>& go : objects)
    if (go) go->SetActive(lit);
}

}  // namespace

void CarPoliceSiren::Start() {
  if (!AI) AI = GetComponentInParent<CarPolice>();
  startTime_ = engine::Time::time();
  if (engine::AudioSource* source = sound.get()) source->set_volume(0.0f);
}

void CarPoliceSiren::Update() {
  deltaTime = engine::Time::deltaTime();
  if (engine::AudioSource* source = sound.get()) {
    if (sirenMode == SirenMode::On) {
      if (!source->isPlaying()) source->Play();
      source->set_volume(sirenVolume * SoundManager::Volume());
    } else {
      // Muted, not stopped: the source keeps playing, so the next chase only has to raise the
      // volume.
      source->set_volume(0.0f);
    }
  }
  const float t = engine::Time::time() - startTime_;
  // True for one tick of 0.05 s in three. Tick 0 lights red, ticks 1 and 2 let both colours fade,
  // tick 3 lights red again; in second 1 the first beat is tick 21, at 1.05 s, and lights blue.
  const bool beat = static_cast<long>(std::floor(t * 20.0f)) % 3 == 0;
  if (static_cast<long>(std::floor(t)) % 2 == 0 && beat) {
    Flash(redLights, redLightObjects, true, deltaTime);
  } else {
    Flash(redLights, redLightObjects, false, deltaTime);
    Flash(blueLights, blueLightsObjects, beat, deltaTime);
  }
  const CarPolice* chase = AI.get();
  // Overwrites whatever SetSiren stored, so a mode set from outside lasts for one Update at most.
  sirenMode = chase && chase->isUpdate ? SirenMode::On : SirenMode::Off;
}
