#pragma once
// The ears of the game: one component on the object the game hears from, and two global settings,
// the master volume and a pause that holds every audio source still (as around full-screen ads).
// The globals live per runtime.
#include "engine/core/Component.hpp"

namespace engine {

class AudioListener : public Behaviour {
 public:
  static float volume();
  static void set_volume(float v);  // clamped to 0..1
  static bool pause();
  static void set_pause(bool paused);
};

}  // namespace engine
