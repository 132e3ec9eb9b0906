#pragma once
// The game's music: one looping source kept for the whole run. It fades music in and out on real
// time (slow motion and a time scale of 0 don't hold a fade), switches clips with a short fade-out,
// and ducks the music (ScaleVolume, on game time) while the app flow asks.
//
// The player's volume is stored in the settings store under "MusicManager" and set by a slider (or,
// without one, an on/off toggle) of the settings screen; either control applies the new level to the
// playing music at once, times the current duck factor, and pauses the music at 0.
//
// Only one fade runs at a time: a new fade first ends the running one at its end value (its
// completion runs), while a clip switch cuts the running fade short without completing it. A clip
// switch that returns to the current clip during its fade-out brings the music back up to its level.
//
// The first copy is the instance and keeps itself across scene loads; a later copy destroys its own
// object, so two sources never play music at once. Every static call does nothing without an
// instance or a source.
#include <functional>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

class MusicManager : public engine::MonoBehaviour {
 public:
  using VolumeChangedDelegate = engine::Event<float>;
  using Callback = std::function<void()>;

  static constexpr float kSwitchFadeSeconds = 0.55f;  // fade-out of the old clip on a switch

  static MusicManager* instance();
  static VolumeChangedDelegate& OnVolumeChanged();

  // The player's music volume, 0..maxVolume. Setting stores, saves and raises OnVolumeChanged when it
  // changes; the playing music is not touched here.
  static float Volume();
  static void SetVolume(float volume);
  static bool IsPlaying();
  // The service's transform (the audio listener is parked there in the garage); none without one.
  static engine::Transform* Transform();
  // The clip the music source holds; none before the first Init.
  static engine::AudioClip* currentClip();

  // Plays `clip`: from its start with a fade-in when nothing plays yet; on without a break when it
  // bears the current clip's name; otherwise after the current clip fades out and is unloaded.
  static void Init(engine::AudioClip* clip, float fadeTime, bool loop);
  // The clip resource at `fileName`, through Init; nothing when there is none.
  static void Play(const std::string& fileName, float fadeTime, bool loop);
  // Restarts the source's clip at `time` seconds with a fade-in.
  static void Play(float time, float fadeTime, bool loop);

  // Starts the stopped music from silence up to its level (ease-in cubic); nothing while it plays.
  static void FadeIn(float fadeTime, Callback onDone = nullptr);
  // Fades to silence (ease-out cubic), the pitch following the volume when `pitch`, then stops and
  // puts the pitch back to 1.
  static void Stop(float fadeTime, bool pitch = false, Callback onDone = nullptr);
  // Fades to silence (ease-out cubic); the source plays on silently.
  static void FadeOut(float fadeTime, Callback onDone = nullptr);
  static void SetPitch(float pitch, float fadeTime);
  // Ducks (value below 1) or restores (1) the music: a fade to Volume x value over `duration` s of
  // game time. The factor is kept: later fades and the player's controls keep to it.
  static void ScaleVolume(float value, float duration);
  static void Pause();
  // Resumes at once; `fadeTime` is not used.
  static void UnPause(float fadeTime = 0.0f);

  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> defaultClip;
  engine::Ref<engine::ui::Slider> volumeSlider;
  engine::Ref<engine::ui::Toggle> musicToogle;
  float maxVolume = 0.75f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The player moved a control: store the volume and apply it to the music.
  void ApplyPlayerVolume(float value);
};
