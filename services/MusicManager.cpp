/*
 * Plays the music through one audio source, which the static methods reach through the registered
 * instance. Volume, duck factor, current clip and running fade sit in a shared per-runtime state,
 * and the level to fade to is volume times duck. Fades are made by one helper that records them,
 * after the caller has completed or killed the one before. Init is the way in for a clip: it
 * starts the first one, keeps the same one, or fades the old one out and calls itself again for
 * the new one.
 */
#include "services/MusicManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/tween/TweenRef.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/GameSettings.hpp"
#include "framework/PersistentSingleton.hpp"

namespace {

// Kept outside the component, so volume, duck factor and listeners do not depend on an instance
// being present.
struct State {
  float volume = 0.75f;
  float duck = 1.0f;  // the factor of the last ScaleVolume
  engine::Ref<engine::AudioClip> currentClip;
  engine::Ref<MusicManager> instance;
  MusicManager::VolumeChangedDelegate onVolumeChanged;
  engine::TweenRef fade;  // the one running fade of the music source
};

State& state() { return engine::PerRuntime<State>::Get(); }

// Null without an instance or a source; the static calls test for this and do nothing.
engine::AudioSource* Source() {
  MusicManager* self = MusicManager::instance();
  return self ? self->audioSource.get() : nullptr;
}

// The level the music plays at: the player's volume, ducked.
float Level() { return state().volume * state().duck; }

// Ends the running fade at its end value, so its completion step runs.
void CompleteFade() { state().fade.Complete(); }

// A fade of the source's volume (or pitch) that becomes the running fade.
engine::Tweener& FadeProperty(engine::AudioSource* source, float (engine::AudioSource::*get)() const,
                              void (engine::AudioSource::*set)(float), float end, float seconds) {
  engine::Tweener& tween =
      engine::Tweens::To([source, get] { return (source->*get)(); }, [source, set](float v) { (source->*set)(v); },
                         end, seconds)
          .SetTarget(source);
  // Only records the new fade and does not end the old one: callers must do that first, or two
  // tweens would drive the source. The tween is returned so they can add easing and a completion
  // step.
  state().fade = tween;
  return tween;
}

engine::Tweener& FadeVolume(engine::AudioSource* source, float end, float seconds) {
  return FadeProperty(source, &engine::AudioSource::volume, &engine::AudioSource::set_volume, end, seconds);
}

void Run(const MusicManager::Callback& onDone) {
  if (onDone) onDone();
}

}  // namespace

MusicManager* MusicManager::instance() { return state().instance.get(); }
MusicManager::VolumeChangedDelegate& MusicManager::OnVolumeChanged() { return state().onVolumeChanged; }

float MusicManager::Volume() { return engine::PerRuntime<State>::Peek().volume; }

void MusicManager::SetVolume(float volume) {
  State& s = state();
  // An unchanged value is neither saved nor announced. This also holds at start-up: with 0.75 in
  // force, a stored 0.75 raises nothing, while a stored 0.4 does.
  if (volume == s.volume) return;
  s.volume = volume;
  GameSettings::Set(SettingsKeys::MUSIC_VOLUME, volume);
  GameSettings::Save();
  s.onVolumeChanged.Invoke(volume);
}

bool MusicManager::IsPlaying() {
  const engine::AudioSource* source = Source();
  return source && source->isPlaying();
}

engine::Transform* MusicManager::Transform() {
  MusicManager* self = instance();
  return self ? self->transform() : nullptr;
}

engine::AudioClip* MusicManager::currentClip() { return state().currentClip.get(); }

void MusicManager::Init(engine::AudioClip* clip, float fadeTime, bool loop) {
  engine::AudioSource* source = Source();
  if (!source || !clip) return;
  State& s = state();
  // Killed, not completed: completing a pending clip switch would run its callback and start the
  // clip that this call is meant to replace.
  s.fade.Kill();
  if (!s.currentClip) {
    s.currentClip = clip;
    source->set_clip(clip);
    Play(0.0f, fadeTime, loop);
    return;
  }
  // Clips are compared by name, not by object. During a switch the current clip remains the old
  // one until its fade-out completes, so asking for it again lands here.
  if (s.currentClip->name() == clip->name()) {
    // Still playing (perhaps part-way through a fade-out that was cut short): back up to the level.
    if (source->isPlaying()) FadeVolume(source, Level(), fadeTime).SetEase(engine::Ease::InCubic).SetUpdate(true);
    else FadeIn(fadeTime);
    return;
  }
  engine::Ref<engine::AudioClip> next(clip);
  Stop(kSwitchFadeSeconds, false, [next, fadeTime, loop] {
    State& st = state();
    engine::Resources::UnloadUnusedAssets();
    if (st.currentClip) st.currentClip->UnloadAudioData();
    // With no current clip, the nested Init takes the first-clip branch and starts the new clip
    // from 0.
    st.currentClip.reset();
    Init(next.get(), fadeTime, loop);
  });
}

void MusicManager::Play(const std::string& fileName, float fadeTime, bool loop) {
  engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(fileName);
  if (!clip) return;
  // Naming the clip after its path lets Init recognise a second request for the same path.
  clip->set_name(fileName);
  Init(clip, fadeTime, loop);
}

void MusicManager::Play(float time, float fadeTime, bool loop) {
  engine::AudioSource* source = Source();
  if (!source) return;
  // Stopped first, so the fade-in below always starts the music rather than leaving it silent.
  CompleteFade();
  source->Stop();
  source->loop = loop;
  FadeIn(fadeTime);
  source->set_time(time);
}

void MusicManager::FadeIn(float fadeTime, Callback onDone) {
  engine::AudioSource* source = Source();
  if (!source) return;
  // Must come before the isPlaying test: completing a running Stop halts the source, so the music
  // starts afresh. If the source still plays after that, the method returns and `onDone` is not
  // called.
  CompleteFade();
  if (source->isPlaying()) return;
  source->set_volume(0.0f);
  // Clears a pitch left by SetPitch, so new music starts at normal speed.
  source->set_pitch(1.0f);
  source->Play();
  FadeVolume(source, Level(), fadeTime)
      .SetEase(engine::Ease::InCubic)
      .SetUpdate(true)
      .OnComplete([onDone] { Run(onDone); });
}

void MusicManager::Stop(float fadeTime, bool pitch, Callback onDone) {
  engine::AudioSource* source = Source();
  if (!source) return;
  CompleteFade();
  if (source->isPaused()) source->UnPause();
  const float from = source->volume();
  engine::Tweener& fade = FadeVolume(source, 0.0f, fadeTime).SetEase(engine::Ease::OutCubic).SetUpdate(true);
  // Pitch follows the share of the starting volume that is left: from 0.6, a volume of 0.3 gives
  // pitch 0.5. A silent start is excluded because it would divide by zero.
  if (pitch && from > 0.0f) fade.OnUpdate([source, from] { source->set_pitch(source->volume() / from); });
  // `onDone` runs last because a clip switch starts the next clip in it; stopping the source
  // afterwards would silence that clip.
  fade.OnComplete([source, onDone] {
    source->Stop();
    source->set_pitch(1.0f);
    Run(onDone);
  });
}

void MusicManager::FadeOut(float fadeTime, Callback onDone) {
  engine::AudioSource* source = Source();
  if (!source) return;
  CompleteFade();
  // There is no stop at the end, so FadeIn will not bring this music back while the source plays;
  // ScaleVolume or the player's controls will.
  FadeVolume(source, 0.0f, fadeTime)
      .SetEase(engine::Ease::OutCubic)
      .SetUpdate(true)
      .OnComplete([onDone] { Run(onDone); });
}

void MusicManager::SetPitch(float pitch, float fadeTime) {
  engine::AudioSource* source = Source();
  if (!source) return;
  // Pitch shares the single fade slot with volume, so a volume fade under way jumps to its end
  // here.
  CompleteFade();
  FadeProperty(source, &engine::AudioSource::pitch, &engine::AudioSource::set_pitch, pitch, fadeTime)
      .SetEase(engine::Ease::InOutCirc)
      .SetUpdate(true);
}

void MusicManager::ScaleVolume(float value, float duration) {
  engine::AudioSource* source = Source();
  if (!source) return;
  CompleteFade();
  // Set before Level() is read, so the fade aims at the new product: volume 0.6 with factor 0.5
  // fades to 0.3.
  state().duck = value;
  FadeVolume(source, Level(), duration);
}

void MusicManager::Pause() {
  if (engine::AudioSource* source = Source()) source->Pause();
}

void MusicManager::UnPause(float /*fadeTime*/) {
  if (engine::AudioSource* source = Source()) source->UnPause();
}

void MusicManager::Awake() {
  if (!ClaimPersistentInstance(state().instance, this)) return;
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void MusicManager::Start() {
  // A rejected copy must not load the volume, bind the controls or start music.
  if (state().instance != this) return;
  SetVolume(GameSettings::Get(SettingsKeys::MUSIC_VOLUME, maxVolume));
  if (volumeSlider) {
    volumeSlider->set_maxValue(maxVolume);
    // Filled in silently and bound afterwards, so showing the stored volume does not run
    // ApplyPlayerVolume, which could start the source.
    volumeSlider->SetValueWithoutNotify(Volume());
    volumeSlider->onValueChanged.Bind(this, &MusicManager::ApplyPlayerVolume);
  } else if (musicToogle) {
    musicToogle->SetIsOnWithoutNotify(Volume() != 0.0f);
    // The toggle knows only full and silent: a stored 0.4 shows as on, but switching off and on
    // again gives maxVolume.
    musicToogle->onValueChanged.Bind([this](bool on) { ApplyPlayerVolume(on ? maxVolume : 0.0f); }, this);
  } else {
    engine::Debug::LogWarning("[MusicManager] volumeSlider or musicToggle NOT FOUND!");
  }
  // Comes after the volume is loaded, because the fade's target level is fixed when the fade is
  // created.
  if (defaultClip) Init(defaultClip.get(), 1.5f, true);
}

void MusicManager::OnDestroy() {
  if (state().instance == this) state().instance.reset();
}

void MusicManager::ApplyPlayerVolume(float value) {
  SetVolume(value);
  engine::AudioSource* source = audioSource.get();
  if (!source) return;
  source->set_volume(Level());
  // Pausing keeps the position, so raising the volume again continues the track.
  if (value <= 0.0f) source->Pause();
  else if (!source->isPlaying()) source->Play();  // resumes paused music, starts stopped music
}
