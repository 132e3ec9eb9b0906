/*
 * Runs a particle emitter as a small state machine stepped by Simulate. Each step starts a pending
 * automatic play, ages and moves the existing particles, emits new ones by rate and bursts, then
 * advances the cycle clock. Playing and emitting are separate: a system that no longer emits keeps
 * playing until its last particle dies. Every emission goes through Spawn, which enforces the
 * particle limit.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/RenderWorld.hpp"

namespace engine {

namespace {
constexpr float kMinDuration = 0.05f;
constexpr float kMinRepeatInterval = 0.01f;
}  // namespace

float MinMaxCurve::Evaluate() const {
  // The random modes draw a new value on every call, so each particle gets its own.
  return mode == Mode::Constant ? constant : Random::Range(constantMin, constantMax);
}

ParticleSystem::ParticleSystem() { RenderWorld::Get().particleSystems.Add(this); }

// Acts on this system, then on those below it if asked. The check against this keeps the system
// from being acted on twice.
template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& act) {
  act(*this);
  if (!withChildren) return;
  // Acting on a system changes only its particles, so the hierarchy can be walked in place.
  gameObject()->ForEachComponentInChildren<ParticleSystem>([this, &act](ParticleSystem* child) {
    if (child != this) act(*child);
  });
}

// Play on awake is only noted here; the next Simulate starts it, unless Play or Stop clears the
// note first.
void ParticleSystem::OnEnable() { pendingAutoPlay_ = main_.playOnAwake; }

void ParticleSystem::OnDisable() {
  Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  pendingAutoPlay_ = false;
}

// Restarts the clock, the fractional emission and the burst counts together; living particles are
// left alone.
void ParticleSystem::ResetCycle() {
  time_ = 0.0f;
  rateCarry_ = 0.0f;
  burstCyclesDone_.assign(emission_.bursts.size(), 0);
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& ps) {
    ps.pendingAutoPlay_ = false;
    if (!ps.gameObject()->activeInHierarchy()) return;
    // A paused system resumes where it was, without a new cycle.
    if (ps.state_ == State::Paused) {
      ps.state_ = State::Playing;
      return;
    }
    // One that is playing but no longer emitting gets past this test and starts a new cycle beside
    // its remaining particles.
    if (ps.state_ == State::Playing && ps.emitting_) return;
    ps.ResetCycle();
    ps.particles_.reserve(static_cast<size_t>(std::max(ps.main_.maxParticles, 0)));
    ps.state_ = State::Playing;
    ps.emitting_ = true;
    // Movement made before this play must not count as distance for the first step's emission.
    ps.hasLastPosition_ = false;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSystems(withChildren, [behavior](ParticleSystem& ps) {
    ps.pendingAutoPlay_ = false;
    ps.emitting_ = false;
    ps.time_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
    // Leftover particles keep the state at Playing, since Simulate would otherwise stop ageing
    // them. This also takes a paused system out of its pause.
    ps.state_ = ps.particles_.empty() ? State::Stopped : State::Playing;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& ps) {
    if (ps.state_ == State::Playing) ps.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& ps) {
    ps.particles_.clear();
    // While emitting, it stays in Playing, because new particles are still to come.
    if (ps.state_ == State::Playing && !ps.emitting_) ps.state_ = State::Stopped;
  });
}

void ParticleSystem::Emit(int count) {
  Spawn(count);
  // A stopped system has to play for its new particles to move and expire, but with emission off
  // so that rate and bursts stay silent. A paused one stays paused.
  if (state_ == State::Stopped && !particles_.empty()) {
    state_ = State::Playing;
    emitting_ = false;
  }
}

void ParticleSystem::Spawn(int count) {
  // With a limit of 100 and 95 alive, a request for 10 spawns 5. Room or count below zero spawns
  // none.
  const int room = std::max(main_.maxParticles, 0) - particleCount();
  count = std::min(count, room);
  const bool world = main_.simulationSpace == ParticleSystemSimulationSpace::World;
  const Transform* t = transform();
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.startLifetime = std::max(main_.startLifetime.Evaluate(), 0.0001f);
    p.remainingLifetime = p.startLifetime;
    const float speed = main_.startSpeed.Evaluate();
    // World-space particles start at the emitter's pose and then move independently of it;
    // otherwise they start at the local origin along local forward.
    p.position = world ? t->position() : Vector3::zero();
    p.velocity = (world ? t->forward() : Vector3::forward()) * speed;
    p.rotation = main_.startRotation.Evaluate();
    p.startSize = main_.startSize.Evaluate();
    p.startColor = main_.startColor;
    particles_.push_back(p);
  }
}

// Fires every burst cycle due before `to` of the current cycle; cycles set after their time
// (bursts replaced while playing) fire at once.
void ParticleSystem::EmitBursts(float to) {
  // The burst list may have changed size since the cycle began; added bursts start with no cycles
  // done.
  burstCyclesDone_.resize(emission_.bursts.size(), 0);
  for (size_t i = 0; i < emission_.bursts.size(); ++i) {
    const Burst& b = emission_.bursts[i];
    const float interval = std::max(b.repeatInterval, kMinRepeatInterval);
    int& done = burstCyclesDone_[i];
    // A cycle count of 0 or less repeats until the duration ends. The minimum interval keeps the
    // time moving forward, so the loop finishes.
    while (b.cycleCount <= 0 || done < b.cycleCount) {
      const float at = b.time + static_cast<float>(done) * interval;
      // The upper bound is exclusive: a burst at 0, repeating every 0.5, fires once for `to` =
      // 0.5, and its second cycle waits for a later step.
      if (at >= to || at >= std::max(main_.duration, kMinDuration)) break;
      // Counted before the probability roll, so a failed roll uses up the cycle.
      ++done;
      if (b.probability >= 1.0f || Random::value() <= b.probability) Spawn(b.count);
    }
  }
}

void ParticleSystem::Simulate(float deltaSeconds) {
  if (pendingAutoPlay_) {
    pendingAutoPlay_ = false;
    if (main_.playOnAwake && state_ == State::Stopped) Play(false);
  }
  if (state_ != State::Playing) return;
  const float dt = std::max(deltaSeconds * main_.simulationSpeed, 0.0f);

  // Ageing and removal come before emission, so new particles lose no lifetime in this step and
  // dead ones free room under the limit.
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

  const Vector3 here = transform()->position();
  if (emitting_) {
    const float duration = std::max(main_.duration, kMinDuration);
    const float next = time_ + dt;
    if (emission_.enabled) {
      rateCarry_ += emission_.rateOverTime.Evaluate() * dt;
      if (hasLastPosition_) rateCarry_ += emission_.rateOverDistance.Evaluate() * Vector3::Distance(here, lastEmitterPosition_);
      const float whole = std::floor(rateCarry_);
      // The fraction waits for later steps: 10 per second over 0.25 s gives 2.5, so 2 spawn and
      // 0.5 is carried.
      rateCarry_ -= whole;
      Spawn(static_cast<int>(whole));
      EmitBursts(std::min(next, duration));
    }
    time_ = next;
    if (time_ >= duration) {
      if (main_.loop) {
        // The overshoot begins the next cycle: with a duration of 5, a time of 5.2 restarts at 0.2
        // and fires the bursts due before it. It is computed before the reset, which zeroes the
        // clock.
        const float carry = std::fmod(time_ - duration, duration);
        ResetCycle();
        time_ = carry;
        if (emission_.enabled) EmitBursts(time_);
      } else {
        emitting_ = false;
        time_ = duration;
      }
    }
  }
  // Updated on every playing step, so distance emission counts only the movement since the last
  // one.
  lastEmitterPosition_ = here;
  hasLastPosition_ = true;
  if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  // Particles beyond the limit are dropped; the play state does not change.
  const size_t n = std::min(particles.size(), static_cast<size_t>(std::max(main_.maxParticles, 0)));
  particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace engine
