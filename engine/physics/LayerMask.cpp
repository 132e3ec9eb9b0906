/*
 * Forwards layer names and numbers to the current PhysicsWorld, which holds the name table, and
 * builds bit masks from names.
 */
#include "engine/physics/LayerMask.hpp"

#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) { return PhysicsWorld::Current().LayerIndex(name); }

std::string LayerMask::LayerToName(int layer) { return PhysicsWorld::Current().LayerName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  const PhysicsWorld& world = PhysicsWorld::Current();
  // Unknown names are skipped. Layers 0 and 3 give 1 | 8 = 9; unsigned lets bit 31 be set too.
  unsigned mask = 0;
  for (std::string_view name : names)
    if (const int layer = world.LayerIndex(name); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) { PhysicsWorld::Current().SetLayerName(layer, std::move(name)); }

}  // namespace engine
