/*
 * Names the game's layers in the current physics world and then sets which pairs of them ignore
 * each other.
 */
#include "content/PhysicsLayers.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PhysicsWorld.hpp"

void PhysicsLayers::Define() {
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  world.SetLayerName(kPlayer, PlayerControllerBase::kCarLayer);
  world.SetLayerName(kUnContactPlayer, PlayerControllerBase::kUnContactLayer);
  world.SetLayerName(kCityCar, "CityCar");
  for (int other : {kPlayer, kUnContactPlayer, kCityCar}) world.IgnoreLayerCollision(kUnContactPlayer, other, true);
  world.SetLayerName(kPoliceSight, "PoliceSight");
  world.SetLayerName(kProp, "Prop");
  // Every layer index is written, the sight layer against itself included; the flag is false only
  // for kPlayer, which keeps that one pair in contact.
  for (int other = 0; other < engine::LayerMask::kLayerCount; ++other)
    world.IgnoreLayerCollision(kPoliceSight, other, other != kPlayer);
}
