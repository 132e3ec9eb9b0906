#pragma once
// The physics of one runtime: the Bullet world behind the components, its settings (gravity, layer
// names, the layer collision matrix, whether queries hit triggers) and the step. Created on first use
// as a runtime service; it steps in every fixed step, after the tweens (`kStepOrder`).
//
// One step: apply created, removed and changed components and moved Transforms; apply the gathered
// forces; step Bullet; write the bodies' poses to their Transforms; report trigger and collision
// callbacks (gathered during the Bullet step, dispatched after it).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Runtime.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

struct WorldNative;

class PhysicsWorld : public RuntimeService {
 public:
  // Fixed-step system order; fixed-step tweens run at lower orders.
  static constexpr int kStepOrder = 100;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The physics of the current runtime.
  static PhysicsWorld& Current();

  Vector3 gravity() const;
  void set_gravity(Vector3 g);
  bool queriesHitTriggers() const;
  void set_queriesHitTriggers(bool on);

  const std::string& LayerName(int layer) const;
  int LayerIndex(std::string_view name) const;
  void SetLayerName(int layer, std::string name);
  bool LayersCollide(int a, int b) const;
  void IgnoreLayerCollision(int a, int b, bool ignore);

  // One step of `seconds`; the fixed-step system calls it.
  void Step(float seconds);
  // Brings the simulation up to date with created, removed and changed components; with
  // `transforms`, also with Transforms moved since the last step.
  void Sync(bool transforms);

  // Engine-internal.
  WorldNative& native() { return *native_; }

 private:
  std::unique_ptr<WorldNative> native_;
  int systemId_ = 0;
};

}  // namespace engine
