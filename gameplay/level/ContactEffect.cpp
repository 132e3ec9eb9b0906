/*
 * The car's position is converted to this object's space and used as the particle's local
 * position, so the spot is right when the particle is a direct child.
 */
#include "gameplay/level/ContactEffect.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"

void ContactEffect::Play(PlayerControllerBase* car) {
  engine::ParticleSystem* effect = particle.get();
  if (!effect || !car) return;
  const engine::Vector3 local = transform()->InverseTransformPoint(car->transform()->position());
  effect->transform()->set_localPosition({local.x, 0.0f, local.z});
  effect->Play();
}
