#pragma once
// Plays a particle effect where the car crosses the object: the particle slides along the object's
// floor (local x and z of the car, local y 0) and plays.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class PlayerControllerBase;
namespace engine {
class ParticleSystem;
}

class ContactEffect : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ParticleSystem> particle;

  void Play(PlayerControllerBase* car);
};
