#pragma once
// The busy scenes the benchmarks time. The allocation guard tests run the same scenes and assert
// that, once warmed up, they step without heap allocation. Each one builds into the current runtime.
#include <memory>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/render/ParticleSystemModules.hpp"
#include "vehicle/CarInputs.hpp"

class ParticleLockAt;
class PlayerControllerBase;
namespace engine {
class ParticleSystem;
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

}  // namespace tarmac::bench
