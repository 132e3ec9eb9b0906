#pragma once
// The value types of a particle system: a live particle, a burst, a constant-or-range value and the
// main and emission settings.
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

// A value that is either one constant or drawn between two constants from the engine's random stream.
struct MinMaxCurve {
  enum class Mode { Constant, TwoConstants };
  Mode mode = Mode::Constant;
  float constant = 0.0f;
  float constantMin = 0.0f;
  float constantMax = 0.0f;

  constexpr MinMaxCurve() = default;
  constexpr MinMaxCurve(float c) : constant(c), constantMin(c), constantMax(c) {}
  constexpr MinMaxCurve(float lo, float hi) : mode(Mode::TwoConstants), constant(hi), constantMin(lo), constantMax(hi) {}
  // A draw for one particle.
  float Evaluate() const;
};

struct Particle {
  Vector3 position;           // world or emitter-local, by the simulation space
  Vector3 velocity;           // units per second
  float rotation = 0.0f;      // about z, degrees
  float remainingLifetime = 0.0f;
  float startLifetime = 0.0f;
  float startSize = 1.0f;
  Color startColor = Color::white();
};

struct Burst {
  float time = 0.0f;          // seconds into the cycle
  int count = 30;
  int cycleCount = 1;         // 0 repeats for the whole cycle
  float repeatInterval = 0.01f;
  float probability = 1.0f;

  constexpr Burst() = default;
  constexpr Burst(float t, int n) : time(t), count(n) {}
  constexpr Burst(float t, int n, int cycles, float interval) : time(t), count(n), cycleCount(cycles), repeatInterval(interval) {}
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleMainModule {
  float duration = 5.0f;      // seconds of one cycle
  bool loop = true;
  MinMaxCurve startLifetime = 5.0f;
  MinMaxCurve startSpeed = 5.0f;
  MinMaxCurve startSize = 1.0f;
  MinMaxCurve startRotation = 0.0f;  // degrees
  Color startColor = Color::white();
  int maxParticles = 1000;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  float simulationSpeed = 1.0f;
};

struct ParticleEmissionModule {
  bool enabled = true;
  MinMaxCurve rateOverTime = 10.0f;     // particles per second
  MinMaxCurve rateOverDistance = 0.0f;  // particles per unit the emitter moves
  std::vector<Burst> bursts;
  int burstCount() const { return static_cast<int>(bursts.size()); }
  void SetBursts(std::vector<Burst> b) { bursts = std::move(b); }
};

}  // namespace engine
