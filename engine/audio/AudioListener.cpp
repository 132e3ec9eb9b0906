/*
 * Forwards the global volume and pause to the current runtime's audio world, which hands the pause
 * to the sources as it advances them.
 */
#include "engine/audio/AudioListener.hpp"

#include "engine/audio/AudioWorld.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

float AudioListener::volume() { return AudioWorld::Get().listenerVolume; }
void AudioListener::set_volume(float v) { AudioWorld::Get().listenerVolume = Mathf::Clamp01(v); }
bool AudioListener::pause() { return AudioWorld::Get().listenerPaused; }
void AudioListener::set_pause(bool paused) { AudioWorld::Get().listenerPaused = paused; }

}  // namespace engine
