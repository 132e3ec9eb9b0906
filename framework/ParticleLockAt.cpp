/*
 * Steers live particles by copying them out of the system, editing the copies and writing them
 * back. Enabling the component prepares the buffer and the start lifetime, Emit sets the target
 * and starts playback, and LateUpdate then does the pulling for as long as both target and system
 * exist. Events are raised in the middle of the particle loop, so handlers run before that frame's
 * edits reach the system.
 */
#include "framework/ParticleLockAt.hpp"

#include <algorithm>
#include <span>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"

using engine::Mathf::Clamp01;
using engine::Vector3;

namespace {
// A particle with this much life left, or less, is ended and reported.
constexpr float kEndOfLifeSeconds = 0.1f;
}  // namespace

void ParticleLockAt::OnEnable() { Init(); }

void ParticleLockAt::Init() {
  if (!particle) particle = GetComponent<engine::ParticleSystem>();
  engine::ParticleSystem* system = particle.get();
  if (!system) return;
  // Clamped at 0 because a negative maximum would turn into a huge unsigned size.
  const auto capacity = static_cast<std::size_t>(std::max(system->main().maxParticles, 0));
  // Only grows, so enabling the component again reuses the memory.
  if (buffer_.size() < capacity) buffer_.resize(capacity);
  StartLifetime(system->main().startLifetime.constant);
}

// Without a system only the field changes, and the next successful Init replaces it with the
// system's own value.
void ParticleLockAt::StartLifetime(float seconds) {
  startLifetime = seconds;
  if (engine::ParticleSystem* system = particle.get()) system->main().startLifetime = engine::MinMaxCurve(seconds);
}

void ParticleLockAt::SetTransfromParticle(const engine::Transform* from) {
  engine::Transform* self = transform();
  if (!from) {
    self->set_position(Vector3::zero());
    return;
  }
  const Vector3 p = from->position();
  // Keeps the effect's own depth, so only x and y follow the start point.
  self->set_position(Vector3(p.x, p.y, self->position().z));
}

void ParticleLockAt::Emit(const engine::Transform* start, engine::Transform* end,
                          const std::vector<engine::Burst>& bursts, bool lookAtTarget) {
  // The facing is taken from the position held before the move below.
  if (lookAtTarget && end) transform()->LookAt(end->position(), Vector3::up());
  SetTransfromParticle(start);
  target = end;
  engine::ParticleSystem* system = particle.get();
  if (!system) return;
  if (!bursts.empty()) system->emission().SetBursts(bursts);
  system->Play();
}

void ParticleLockAt::LateUpdate() {
  const engine::Transform* goal = target.get();
  engine::ParticleSystem* system = particle.get();
  if (!goal || !system || system->isStopped()) return;

  const Vector3 targetPosition = goal->position();
  const Vector3 pullPoint(targetPosition.x, targetPosition.y, posZ);
  engine::Transform* self = transform();
  const Vector3 local = self->localPosition();
  self->set_localPosition(Vector3(local.x, local.y, targetPosition.z));

  numParticlesAlive = system->GetParticles(std::span<engine::Particle>(buffer_));
  if (numParticlesAlive == 0) return;

  // Particles of a local-space system are stored relative to the effect.
  const bool localSpace = system->main().simulationSpace == engine::ParticleSystemSimulationSpace::Local;
  // With lockAtTime 1 and a start lifetime of 5 the window is 5 s. A particle with 4 s left is
  // inside it but has t = 0, so it stays put while the distance check still applies; at 0.25 s
  // left t is 0.75.
  const float window = lockAtTime * startLifetime;
  const float frameTime = engine::Time::deltaTime();
  const engine::Ref<ParticleLockAt> alive = this;
  bool changed = false;

  for (int i = 0; i < numParticlesAlive; ++i) {
    engine::Particle& p = buffer_[static_cast<std::size_t>(i)];
    if (p.remainingLifetime < window) {
      const float t = lockAtTime > 0.0f ? Clamp01((lockAtTime - p.remainingLifetime) / lockAtTime) : 1.0f;
      Vector3 world = localSpace ? self->TransformPoint(p.position) : p.position;
      // Closes a fraction of the remaining gap each frame: a gap of 4 at t = 0.25 becomes 3.
      world += (pullPoint - world) * t;
      if (isRotation) {
        const Vector3 toTarget = targetPosition - world;
        // The negated y makes the angle clockwise: a target straight above gives -90 degrees,
        // which a deltaAngle of 90 turns into 0.
        const float heading = engine::Mathf::Atan2(-toTarget.y, toTarget.x) * engine::Mathf::Rad2Deg;
        // At t = 1, a 0.02 s frame and drift 10, the rotation covers 0.2 of the difference.
        p.rotation = engine::Mathf::Lerp(p.rotation, heading + deltaAngle, Clamp01(t * frameTime * drift));
      }
      // Zeroed before the end-of-life check, so an arriving particle is reported in this same
      // frame.
      if (Vector3::Distance(world, pullPoint) <= distanceToKill) p.remainingLifetime = 0.0f;
      p.position = localSpace ? self->InverseTransformPoint(world) : world;
      changed = true;
    }
    if (p.remainingLifetime <= kEndOfLifeSeconds) {
      p.remainingLifetime = 0.0f;
      changed = true;
      // The count was taken before the loop, so particles ending in the same frame all report the
      // same number.
      OnEmitDone.Invoke(numParticlesAlive);
      if (i == 0) OnTarget.Invoke(0);
      // A handler may have destroyed the effect or its system.
      if (!alive || !particle) return;
    }
  }
  // The system sees the moves and endings only through this single write after the loop.
  if (changed) system->SetParticles(std::span<const engine::Particle>(buffer_.data(), static_cast<std::size_t>(numParticlesAlive)));
}
