/*
 * Drives the render components once per frame through systems registered with the runtime, and
 * keeps the pool of temporary targets. Each step walks a live list and skips components that are
 * disabled or on inactive objects. Pool entries are marked free and reused, not destroyed, while
 * the world lives.
 */
#include "engine/render/RenderWorld.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/render/Constraint.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/VirtualCameraBase.hpp"

namespace engine {

namespace {
// After the behaviours' Update and LateUpdate of the same phase.
constexpr int kAnimationOrder = 100;
// Equal to the animation order without clashing, because the phases differ. It must stay below the
// camera rig order so that cameras follow transforms already constrained this frame.
constexpr int kConstraintOrder = 100;
constexpr int kCameraRigOrder = 200;
}  // namespace

RenderWorld::RenderWorld() {
  Runtime& rt = Runtime::Current();
  systemIds_.push_back(rt.AddSystem(FramePhase::Update, kAnimationOrder, [this] { AdvanceAnimation(); }));
  systemIds_.push_back(rt.AddSystem(FramePhase::LateUpdate, kConstraintOrder, [this] { ApplyConstraints(); }));
  systemIds_.push_back(rt.AddSystem(FramePhase::LateUpdate, kCameraRigOrder, [this] { UpdateCameraRig(); }));
}

RenderWorld::~RenderWorld() {
  // The callbacks capture this, so they have to be removed before the world goes; without a
  // current runtime there is nothing to remove them from.
  if (!Runtime::HasCurrent()) return;
  for (int id : systemIds_) Runtime::Current().RemoveSystem(id);
}

void RenderWorld::AdvanceAnimation() {
  const float dt = Time::deltaTime();
  const float realDt = Time::unscaledDeltaTime();
  animators.ForEach([dt](Animator* a) {
    if (a->isActiveAndEnabled()) a->Advance(dt);
  });
  particleSystems.ForEach([dt, realDt](ParticleSystem* ps) {
    // The clock is chosen per system, so systems on real time and on game time can run side by
    // side.
    if (ps->isActiveAndEnabled()) ps->Simulate(ps->main().useUnscaledTime ? realDt : dt);
  });
}

void RenderWorld::ApplyConstraints() {
  constraints.ForEach([](Constraint* c) {
    if (c->constraintActive && c->isActiveAndEnabled()) Runtime::Guard([c] { c->Apply(); });
  });
}

void RenderWorld::UpdateCameraRig() {
  const float dt = Time::deltaTime();
  virtualCameras.ForEach([dt](VirtualCameraBase* cam) {
    if (cam->isActiveAndEnabled()) cam->UpdateCameraState(dt);
  });
  // Brains run after every virtual camera has updated, so they work from this frame's camera
  // states.
  brains.ForEach([](CameraBrain* brain) {
    if (brain->isActiveAndEnabled() && brain->updateMethod == CameraBrain::UpdateMethod::LateUpdate) brain->ManualUpdate();
  });
}

RenderTexture* RenderWorld::AcquireTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
  // Only an exact match is reused: a free 256x256 target never serves a 256x128 request. A reused
  // target still holds its earlier pixels, so clear it if they matter.
  for (Pooled& p : temporaries_)
    if (!p.inUse && p.texture->width() == width && p.texture->height() == height && p.texture->depth() == depthBits &&
        p.texture->format() == format) {
      p.inUse = true;
      return p.texture.get();
    }
  temporaries_.push_back({std::make_unique<RenderTexture>(width, height, depthBits, format), true});
  temporaries_.back().texture->set_name("TempBuffer " + std::to_string(temporaries_.size()));
  temporaries_.back().texture->Create();
  // The pool owns the target; growing the vector moves only the unique_ptr, so pointers handed out
  // earlier stay valid.
  return temporaries_.back().texture.get();
}

// A pointer that is not from the pool, or null, matches nothing and is ignored.
void RenderWorld::ReleaseTemporary(RenderTexture* target) {
  for (Pooled& p : temporaries_)
    if (p.texture.get() == target) p.inUse = false;
}

}  // namespace engine
