#pragma once
// The busy scenes the benchmarks time. The allocation guard tests run the same scenes and assert
// that, once warmed up, they step without heap allocation. Each one builds into the current runtime.
#include <memory>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/render/ParticleSystemModules.hpp"
#include "engine/resources/Prefab.hpp"
#include "vehicle/CarInputs.hpp"

class FxManager;
class ParticleLockAt;
class PlayerControllerBase;
namespace engine {
class ParticleSystem;
class Transform;
}

namespace tarmac::bench {

// A city-sized physics scene: a static road triangle mesh (1 km square, 80 000 triangles), `cars`
// car-sized two-box bodies driving circles through each other, and 20 trigger zones with a listener.
// Steps of 0.02 s, one fixed step per frame; about 100 of them get the cars going.
void BuildPhysicsCity(int cars);

// 20 000 static boxes (buildings and kerbs, 100 blocks of 200) on a ground box, and 20 cars of one
// box each driving circles among them.
void BuildStaticCity();

// Cars of the standard vehicle layout on flat ground, each driven from its own controls record:
// half circle at a steady throttle, half weave back and forth with the brake now and then.
class CarFleet {
 public:
  static constexpr float kStep = 0.02f;  // seconds, one physics step per frame

  // Sets the runtime's fixed step and builds the ground and `cars` cars.
  CarFleet(engine::Runtime& runtime, int cars);
  // Sets every car's controls for the next frame, then runs the frame.
  void Drive();

 private:
  engine::Runtime& runtime_;
  std::vector<std::shared_ptr<vehicle::CarInputs>> records_;
  int frame_ = 0;
};

// The same fleet with a driver component on every car, running, in Play: the first car is the
// player's and drives from the touch controls, the others are computer cars whose inputs are
// written into their cars as a computer driver does. After each frame the race registry's late
// pass refreshes every car's statistics.
class DriverFleet {
 public:
  static constexpr float kStep = CarFleet::kStep;

  DriverFleet(engine::Runtime& runtime, int cars);
  void Drive();

 private:
  engine::Runtime& runtime_;
  std::vector<PlayerControllerBase*> drivers_;
  int frame_ = 0;
};

// `count` running tweens of three kinds: looping value tweens, looping sequences with a callback,
// and tweens on the fixed step. The tweens write into this object, so it stays where it was made.
class TweenLoad {
 public:
  explicit TweenLoad(int count);
  TweenLoad(const TweenLoad&) = delete;
  TweenLoad& operator=(const TweenLoad&) = delete;

  std::vector<float> values;
  int callbacks = 0;
};

// The coin fly-in's late pass over `count` live particles, all inside their pull window and far
// enough from the target that none ends, with rotation on. Needs two frames of `runtime` to start.
class LockAtLoad {
 public:
  LockAtLoad(engine::Runtime& runtime, int count);
  // Restores the particles, so that every pass does the same work, and runs one late pass.
  void Pass();
  // Live particles the last pass saw.
  int particlesAlive() const;

 private:
  ParticleLockAt* lockAt_ = nullptr;
  engine::ParticleSystem* system_ = nullptr;
  std::vector<engine::Particle> particles_;
};

// A pooled explosion played on a car over and over: an effect manager whose explosion pool holds
// `pooled` explosions (a particle system with a child one for the sparks), and a cycle of one play
// and the frames until the explosion has switched itself off and gone back to its pool. Needs two
// frames of `runtime` to start and one cycle to warm up.
class ExplosionCycle {
 public:
  static constexpr int kFrames = 4;  // the frames of one cycle
  static constexpr float kFrame = 1.0f / 60.0f;  // seconds

  ExplosionCycle(engine::Runtime& runtime, int pooled);
  ExplosionCycle(const ExplosionCycle&) = delete;
  ExplosionCycle& operator=(const ExplosionCycle&) = delete;

  // One play, or none (the scene's own frames), then the cycle's frames.
  void Run(bool play = true);
  int made() const { return made_; }  // explosions the prefab built
  int idle() const;                   // explosions back in the pool

 private:
  engine::Runtime& runtime_;
  int made_ = 0;
  engine::Prefab explosion_;
  FxManager* manager_ = nullptr;
  engine::Transform* car_ = nullptr;
};

}  // namespace tarmac::bench
