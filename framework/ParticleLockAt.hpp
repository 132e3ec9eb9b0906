#pragma once
// A particle effect that emits a burst at one point and pulls its particles onto a target (the coin
// fly-in of the wallet). Late in every frame, each live particle in the last `lockAtTime` seconds of
// its life moves toward the pull point (the target's world x and y at depth `posZ`) by the fraction
// t = (lockAtTime - remaining life) / lockAtTime, optionally turns toward the target, and ends once
// it is within `distanceToKill` of the pull point. A particle with 0.1 s of life or less is ended
// and reported through OnEmitDone (with the live count) and, when it is the first particle,
// OnTarget(0).
//
// The pull is worked out in world space whatever the system's simulation space, so the effect may
// sit anywhere; the particle buffer is sized once, at initialisation, so a running effect does not
// allocate.
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"

class ParticleLockAt : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::ParticleSystem> particle;  // the component's own when none is set
  float drift = 10.0f;               // rotation follow rate, per second
  float deltaAngle = 90.0f;          // degrees added to the heading
  float lockAtTime = 1.0f;           // seconds of remaining life during which particles are pulled
  float distanceToKill = 0.025f;
  bool isRotation = false;
  float posZ = 0.0f;
  int numParticlesAlive = 0;         // live particles in the last frame

  engine::Event<int> OnTarget;       // 0 when the first particle arrives
  engine::Event<int> OnEmitDone;     // the live count, for each particle that ends

  // Takes the own particle system when none is set, sizes the particle buffer to its maximum and
  // pins its start lifetime to a constant (the system's own value).
  void Init();

  float StartLifetime() const { return startLifetime; }
  // Stores the value and makes it the system's constant start lifetime.
  void StartLifetime(float seconds);

  // Faces `end` when asked, moves to `start`, takes `end` as the target, replaces the bursts when
  // any are given, and plays.
  void Emit(const engine::Transform* start, engine::Transform* end, const std::vector<engine::Burst>& bursts,
            bool lookAtTarget);
  // Moves the effect to (from's x, from's y, its own z); to the world origin without `from`.
  void SetTransfromParticle(const engine::Transform* from);
  void SetTargetTransform(engine::Transform* value) { target = value; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  float startLifetime = 5.0f;
  std::vector<engine::Particle> buffer_;
};
