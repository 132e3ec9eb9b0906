#pragma once
// The race start countdown: the countdown animation plays while the start is held, and after the
// delay the "GO" sign and sound. The countdown object starts hidden.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
}  // namespace engine

class UICountdown : public engine::MonoBehaviour {
 public:
  static constexpr float kSoundMaxDistance = 500.0f;
  static constexpr float kSoundMinDistance = 1.0f;

  static UICountdown* instance();
  // "GO" after `delay` seconds of game time, on the instance; nothing without one.
  static void SetGo(float delay);

  engine::Ref<engine::Animator> animationCountDown;
  std::vector<engine::Ref<engine::GameObject>> UIGo;  // the signs; the last is "GO"
  engine::AudioClip* GOSound = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Go(float delay);
};
