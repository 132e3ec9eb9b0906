#pragma once
// A sound player. It keeps what would be heard: the clip and its play position, volume, pitch,
// looping and 3D settings, and the one-shots playing over it. The play position advances with real
// time times |pitch|, whatever the time scale (the audio world does this once per frame); a clip
// that does not loop stops at its end. While the listener is paused every source holds still
// (unless it ignores the listener pause) and still counts as playing. Play-on-awake starts at the
// first audio step after the source is enabled, so a builder can still set the clip in the same
// frame; disabling stops it.
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class AudioSource : public Behaviour {
 public:
  AudioSource();

  AudioClip* clip() const { return clip_.get(); }
  // Changing the clip stops the source.
  void set_clip(AudioClip* c);

  float volume() const { return volume_; }
  void set_volume(float v);       // clamped to 0..1
  float pitch() const { return pitch_; }
  void set_pitch(float p);        // clamped to -3..3
  float spatialBlend() const { return spatialBlend_; }
  void set_spatialBlend(float b); // 0 (2D) to 1 (3D)
  float minDistance() const { return minDistance_; }
  void set_minDistance(float d);
  float maxDistance() const { return maxDistance_; }
  void set_maxDistance(float d);

  // Starts the clip from the beginning, or resumes a paused one. A disabled source logs a warning.
  void Play();
  // Plays `clip` once over whatever plays, at volume x volumeScale.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  // Stops the clip and every one-shot; the position returns to 0.
  void Stop();

  // The clip or a one-shot plays (also while the listener is paused); false while paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  int activeOneShots() const { return static_cast<int>(oneShots_.size()); }

  // Position in the clip, seconds; setting clamps to the clip's length.
  float time() const { return time_; }
  void set_time(float seconds);

  // Advances by deltaSeconds of real time; the audio world calls this every frame.
  void Advance(float deltaSeconds, bool listenerPaused);

  void OnEnable() override;
  void OnDisable() override;

  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  bool ignoreListenerPause = false;
  int priority = 128;

 private:
  struct OneShot {
    Ref<AudioClip> clip;
    float time;
    float volumeScale;
  };

  Ref<AudioClip> clip_;
  std::vector<OneShot> oneShots_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  float time_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
  bool pendingAutoPlay_ = false;
};

}  // namespace engine
