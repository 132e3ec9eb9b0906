#pragma once
// Turns the emission of a particle system and of every particle system below it on and off.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"

class ParticleEmissionSwitch : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ParticleSystem> particle;  // its own when not assigned

  // Enables or disables every collected emission; switching on also plays `particle`.
  void Switch(bool b);

  void Awake() override;

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> emissions;  // the systems whose emission it switches
};
