#pragma once
// A simulated particle system. While playing it emits at the emitter (rate over time, rate over
// distance and bursts), ages its particles and moves them by their velocity (the emitter's forward
// times the start speed); a cycle lasts `duration` and either loops or ends emission. The game can
// read the live particles, change them and write them back. Advanced by the render world in the
// Update phase on game time (or real time with `useUnscaledTime`).
//
// States: stopped; playing (emitting, or only running down the particles left after a stop or the
// end of a non-looping cycle, after which it is stopped); paused. Play-on-awake takes effect at the
// first simulation step after the system is enabled, so a builder can still configure it in the
// same frame. Deactivating its object stops and clears it.
#include <span>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/ParticleSystemModules.hpp"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  ParticleSystem();

  ParticleMainModule& main() { return main_; }
  const ParticleMainModule& main() const { return main_; }
  ParticleEmissionModule& emission() { return emission_; }
  const ParticleEmissionModule& emission() const { return emission_; }

  // Each also acts on the particle systems below this object when withChildren.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Spawns `count` particles at once (up to the maximum), whether or not the system plays.
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  // Emitting or holding particles.
  bool IsAlive() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // Copies up to out.size() live particles; returns how many.
  int GetParticles(std::span<Particle> out) const;
  // Replaces the live particles (up to the maximum); particles left without life are removed at
  // the next simulation step.
  void SetParticles(std::span<const Particle> particles);

  // One step of `deltaSeconds`; the render world calls this every frame.
  void Simulate(float deltaSeconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <class F>
  void ForSystems(bool withChildren, F&& act);
  void Spawn(int count);
  void EmitBursts(float to);
  void ResetCycle();

  ParticleMainModule main_;
  ParticleEmissionModule emission_;
  std::vector<Particle> particles_;
  std::vector<int> burstCyclesDone_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  bool pendingAutoPlay_ = false;
  float time_ = 0.0f;
  float rateCarry_ = 0.0f;      // fractional particles owed by the rates
  Vector3 lastEmitterPosition_;
  bool hasLastPosition_ = false;
};

}  // namespace engine
