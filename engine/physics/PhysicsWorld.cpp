/*
 * Owns the native world and ties it to the runtime: construction registers a fixed-step system
 * that calls Step, and destruction removes it. The other methods check layer numbers where needed
 * and read or change the native record, leaving stepping and flushing to it.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WorldNative.hpp"

namespace engine {

namespace {

// LayerName returns a reference, so an out-of-range layer needs a string that outlives the call.
const std::string kNoName;

}  // namespace

PhysicsWorld::PhysicsWorld() : native_(std::make_unique<WorldNative>(*this)) {
  systemId_ = Runtime::Current().AddSystem(FramePhase::FixedStep, kStepOrder,
                                           [this] { Step(Runtime::Current().time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
  // The registered callback captures `this`, so it must not outlive the world. The check covers a
  // runtime that is no longer current.
  if (Runtime::HasCurrent()) Runtime::Current().RemoveSystem(systemId_);
}

PhysicsWorld& PhysicsWorld::Current() { return Runtime::Current().Service<PhysicsWorld>(); }

Vector3 PhysicsWorld::gravity() const { return FromBt(native_->gravity); }

void PhysicsWorld::set_gravity(Vector3 g) {
  native_->gravity = ToBt(g);
  native_->world.setGravity(native_->gravity);
  // Runs after Bullet's setGravity, which writes gravity into bodies itself. Slots in the list can
  // be null.
  for (Rigidbody* rb : native_->bodies)
    if (rb) rb->native().ApplyFactorsAndGravity();
}

bool PhysicsWorld::queriesHitTriggers() const { return native_->queriesHitTriggers; }
void PhysicsWorld::set_queriesHitTriggers(bool on) { native_->queriesHitTriggers = on; }

const std::string& PhysicsWorld::LayerName(int layer) const {
  return layer >= 0 && layer < 32 ? native_->layerNames[layer] : kNoName;
}

int PhysicsWorld::LayerIndex(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (native_->layerNames[i] == name) return i;
  return -1;
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
  const bool builtIn = layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
  if (layer < 0 || layer >= 32 || builtIn) {
    Debug::LogError("Layer " + std::to_string(layer) + " cannot be named \"" + name + "\"");
    return;
  }
  native_->layerNames[layer] = std::move(name);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  return a >= 0 && a < 32 && b >= 0 && b < 32 && native_->LayersCollide(a, b);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    Debug::LogError("IgnoreLayerCollision: layer numbers must be between 0 and 31");
    return;
  }
  // Both rows are written to keep the table symmetric: for layers 3 and 8, row 3 changes bit 8 and
  // row 8 changes bit 3.
  auto set = [&](int from, int to) {
    if (ignore)
      native_->layerCollides[from] &= ~(1u << to);
    else
      native_->layerCollides[from] |= 1u << to;
  };
  set(a, b);
  set(b, a);
  // Only marks the work; existing pairs are not refiltered within this call.
  native_->refilterAll = true;
  native_->structureDirty = true;
}

void PhysicsWorld::Step(float seconds) { native_->Step(seconds); }
void PhysicsWorld::Sync(bool transforms) { native_->Flush(transforms); }

}  // namespace engine
