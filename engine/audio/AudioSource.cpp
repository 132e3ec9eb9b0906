/*
 * Simulates playback as a clock over the clip and a list of one-shots. Play, Pause and Stop only
 * set flags and positions; Advance moves the positions on and ends what has run out. Enabling only
 * queues an automatic start for the next Advance, and an explicit Play or Stop before then cancels
 * it.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioWorld.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

AudioSource::AudioSource() { AudioWorld::Get().sources.Add(this); }

void AudioSource::set_clip(AudioClip* c) {
  // Setting the same clip again leaves playback running.
  if (c == clip_.get()) return;
  if (playing_) {
    playing_ = false;
    paused_ = false;
  }
  clip_ = Ref<AudioClip>(c);
  time_ = 0.0f;
}

void AudioSource::set_volume(float v) { volume_ = Mathf::Clamp01(v); }
void AudioSource::set_pitch(float p) { pitch_ = Mathf::Clamp(p, -3.0f, 3.0f); }
void AudioSource::set_spatialBlend(float b) { spatialBlend_ = Mathf::Clamp01(b); }
void AudioSource::set_minDistance(float d) { minDistance_ = std::max(d, 0.0f); }
void AudioSource::set_maxDistance(float d) { maxDistance_ = std::max(d, 0.0f); }

void AudioSource::set_time(float seconds) {
  const AudioClip* c = clip_.get();
  time_ = Mathf::Clamp(seconds, 0.0f, c ? c->length() : 0.0f);
}

void AudioSource::Play() {
  pendingAutoPlay_ = false;
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  if (!clip_) return;
  if (paused_) {
    paused_ = false;
    return;
  }
  playing_ = true;
  time_ = 0.0f;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  if (!oneShot) {
    Debug::LogWarning("PlayOneShot was called with a null audio clip");
    return;
  }
  oneShots_.push_back({Ref<AudioClip>(oneShot), 0.0f, volumeScale});
}

void AudioSource::Pause() {
  // With nothing playing the flag stays off, so a later Play starts the clip and is not taken for
  // a resume.
  if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
  pendingAutoPlay_ = false;
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::OnEnable() { pendingAutoPlay_ = playOnAwake; }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float deltaSeconds, bool listenerPaused) {
  // Comes before the pause check, so a source enabled while the listener is paused already counts
  // as playing, with its position held at 0.
  if (pendingAutoPlay_) {
    pendingAutoPlay_ = false;
    if (playOnAwake && clip_ && !playing_) Play();
  }
  if (paused_ || (listenerPaused && !ignoreListenerPause)) return;
  // A negative pitch also moves forward: at -2, a frame of 0.02 s adds 0.04 s.
  const float step = deltaSeconds * std::fabs(pitch_);
  if (playing_) {
    const AudioClip* c = clip_.get();
    const float length = c ? c->length() : 0.0f;
    time_ += step;
    if (!c || (!loop && time_ >= length)) {
      playing_ = false;
      time_ = 0.0f;
    } else if (loop) {
      // Keeps the overshoot: a 2 s clip that reaches 2.1 s goes on at 0.1 s. A length of 0 would
      // make fmod return NaN.
      time_ = length > 0.0f ? std::fmod(time_, length) : 0.0f;
    }
  }
  for (OneShot& s : oneShots_) s.time += step;
  std::erase_if(oneShots_, [](const OneShot& s) { return !s.clip || s.time >= s.clip->length(); });
}

}  // namespace engine
