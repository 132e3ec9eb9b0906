/*
 * Awake gathers the systems once and Switch works from that list, so a system added below later is
 * not affected.
 */
#include "cars/ParticleEmissionSwitch.hpp"

#include "engine/core/GameObject.hpp"

void ParticleEmissionSwitch::Awake() {
  if (!particle) particle = GetComponent<engine::ParticleSystem>();
  engine::ParticleSystem* root = particle.get();
  if (!root) return;
  for (engine::ParticleSystem* system : root->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    emissions.emplace_back(system);
}

void ParticleEmissionSwitch::Switch(bool b) {
  // Each ref is resolved again on every call, which skips systems destroyed since Awake.
  for (const engine::Ref<engine::ParticleSystem>& ref : emissions)
    if (engine::ParticleSystem* system = ref.get()) system->emission().enabled = b;
  if (b)
    if (engine::ParticleSystem* system = particle.get()) system->Play();
}
