#pragma once
// The per-runtime state of the audio area: the live sources, the listener's global volume and
// pause, and the frame system that advances every enabled source once per frame (Update phase,
// real time: sound is not slowed by slow motion nor held by a time scale of 0).
#include "engine/core/Runtime.hpp"
#include "engine/render/LiveList.hpp"

namespace engine {

class AudioSource;

class AudioWorld : public RuntimeService {
 public:
  AudioWorld();
  ~AudioWorld() override;

  static AudioWorld& Get() { return Runtime::Current().Service<AudioWorld>(); }

  void Advance(float deltaSeconds);

  LiveList<AudioSource> sources;
  float listenerVolume = 1.0f;
  bool listenerPaused = false;

 private:
  int systemId_ = 0;
};

}  // namespace engine
