#pragma once
// A sound: a named handle with a length; nothing is decoded or heard. Its data can be loaded and
// unloaded, which only changes its load state.
#include <memory>
#include <string>

#include "engine/core/Asset.hpp"

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip : public Asset {
 public:
  AudioClip(std::string name, float lengthSeconds, int frequency = 44100, int channels = 2);
  // As the engine makes clips from sample counts.
  static std::unique_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

  float length() const { return length_; }
  int samples() const;
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  AudioDataLoadState loadState() const { return loadState_; }
  bool LoadAudioData();
  bool UnloadAudioData();

 private:
  float length_;
  int frequency_;
  int channels_;
  AudioDataLoadState loadState_ = AudioDataLoadState::Loaded;
};

}  // namespace engine
