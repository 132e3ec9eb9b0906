#pragma once
// Short sound effects by name. A clip is taken from the cache, or loaded once from the resource
// folder "Sounds" and cached, and played once at the effect volume on an idle pooled source (one that
// last played the same clip first) or, with none idle, on a temporary "TempAudio - <clip>" object
// removed after the clip's length.
//
// The effect volume is stored in the settings store under "SoundManager" and set by a slider (or,
// without one, an on/off toggle) of the settings screen; every change is announced through
// OnVolumeChanged, which sets the engine and crash sounds of the cars.
//
// The service lives with its scene. Its pool belongs to it and goes with it, so a later scene's
// service starts its own; the clip cache and the volume live for the whole run.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

class SoundManager : public engine::MonoBehaviour {
 public:
  using VolumeChangedDelegate = engine::Event<float>;

  static constexpr float kMaxDistance = 500.0f;
  static constexpr float kMinDistance = 1.0f;

  static SoundManager* instance();
  static VolumeChangedDelegate& OnVolumeChanged();
  // "[SoundManager] " while an instance exists, else empty.
  static std::string TAG();

  // The effect volume, 0..maxVolume. Setting stores and saves a change, lets the preview source play
  // at the new level and raises OnVolumeChanged; the same value again does nothing.
  static float Volume();
  static void SetVolume(float volume);

  // Plays the named effect; nothing for an empty name, without an instance or at volume 0. A name no
  // clip bears logs a warning, on every call.
  static void Play(const std::string& fileName);
  static void SetPlay(const std::string& fileName) { Play(fileName); }
  // Plays `clip` once on a temporary object, at `pos` when `setPos`. The temporary source, or none.
  static engine::AudioSource* PlayClip(engine::AudioClip* clip, bool setPos = false, engine::Vector3 pos = {},
                                       float maxDistance = kMaxDistance, float minDistance = kMinDistance);
  static void SetPlay(engine::AudioClip* clip) { PlayClip(clip); }
  // Plays `clip` once on an idle pooled source, else on a temporary one. The source used, or none.
  static engine::AudioSource* PlayTemp(engine::AudioClip* clip, bool setPos = false, engine::Vector3 pos = {});
  // Caches every clip of the folder under its own name (a name cached already keeps its clip).
  static void LoadAllSounds(const std::string& path);
  // When on, the click sound.
  static void ToggleSound(bool isOn);
  // Every cached clip once.
  static void TestComboSound();
  // The cached clip of that name; none when it is not cached.
  static engine::AudioClip* CachedClip(const std::string& fileName);

  bool loadAllSoundsAtStart = false;
  std::string soundPath = "Sounds";
  int soundObjTempList = 10;  // pooled sources built at start
  float maxVolume = 1.0f;
  engine::Ref<engine::ui::Slider> soundSlider;
  engine::Ref<engine::ui::Toggle> soundToogle;
  engine::Ref<engine::AudioSource> audioSource;  // the preview of the volume
  engine::Ref<engine::AudioClip> defaultClip;
  engine::Ref<engine::Transform> parrentTransform;  // parent of every effect object

  // The live pooled sources.
  int pooledCount() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // An idle pooled source, one that last held `clip` first; none when all play.
  engine::AudioSource* IdlePooled(const engine::AudioClip* clip);

  std::vector<engine::Ref<engine::AudioSource>> soundObjList_;
};
