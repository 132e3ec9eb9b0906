/*
 * Ties the sources to the frame loop: construction registers a step that advances the enabled
 * ones, and destruction removes it.
 */
#include "engine/audio/AudioWorld.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {
constexpr int kAudioOrder = 100;
}

AudioWorld::AudioWorld() {
  systemId_ = Runtime::Current().AddSystem(FramePhase::Update, kAudioOrder, [this] { Advance(Time::unscaledDeltaTime()); });
}

AudioWorld::~AudioWorld() {
  // The step captures this object, so a runtime that lives on must not keep it.
  if (Runtime::HasCurrent()) Runtime::Current().RemoveSystem(systemId_);
}

void AudioWorld::Advance(float deltaSeconds) {
  sources.ForEach([&](AudioSource* s) {
    if (s->isActiveAndEnabled()) s->Advance(deltaSeconds, listenerPaused);
  });
}

}  // namespace engine
