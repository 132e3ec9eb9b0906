/*
 * Stores a clip's length in seconds and converts from and to sample counts through the frequency,
 * with a floor of 0 for the length and 1 for frequency and channels.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : length_(std::max(lengthSeconds, 0.0f)), frequency_(std::max(frequency, 1)), channels_(std::max(channels, 1)) {
  set_name(std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  // Raised before the division, which would otherwise divide by 0.
  frequency = std::max(frequency, 1);
  return std::make_unique<AudioClip>(std::move(name), static_cast<float>(std::max(lengthSamples, 0)) / static_cast<float>(frequency),
                                     frequency, channels);
}

// Rounds to the nearest sample: 1.5 s at 44100 Hz gives 66150.
int AudioClip::samples() const { return static_cast<int>(std::lround(static_cast<double>(length_) * frequency_)); }

bool AudioClip::LoadAudioData() {
  loadState_ = AudioDataLoadState::Loaded;
  return true;
}

bool AudioClip::UnloadAudioData() {
  loadState_ = AudioDataLoadState::Unloaded;
  return true;
}

}  // namespace engine
