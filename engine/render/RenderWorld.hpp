#pragma once
// The per-runtime state of the render area: the live cameras, particle systems, animators,
// constraints and camera rig, the active render target with the pool of temporary targets, and
// the frame systems that drive them:
//   Update phase: animators advance and particle systems simulate (game or real time);
//   LateUpdate phase: constraints apply, then virtual cameras update, then camera brains.
#include <memory>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/render/LiveList.hpp"
#include "engine/render/RenderTexture.hpp"

namespace engine {

class Animator;
class Camera;
class CameraBrain;
class Constraint;
class ParticleSystem;
class VirtualCameraBase;

class RenderWorld : public RuntimeService {
 public:
  RenderWorld();
  ~RenderWorld() override;

  static RenderWorld& Get() { return Runtime::Current().Service<RenderWorld>(); }

  LiveList<Camera> cameras;
  LiveList<ParticleSystem> particleSystems;
  LiveList<Animator> animators;
  LiveList<Constraint> constraints;
  LiveList<VirtualCameraBase> virtualCameras;
  LiveList<CameraBrain> brains;

  Ref<RenderTexture> activeTarget;
  RenderTexture* AcquireTemporary(int width, int height, int depthBits, RenderTextureFormat format);
  void ReleaseTemporary(RenderTexture* target);

  // The frame steps, also callable by hand.
  void AdvanceAnimation();
  void ApplyConstraints();
  void UpdateCameraRig();

 private:
  struct Pooled {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
  };
  std::vector<Pooled> temporaries_;
  std::vector<int> systemIds_;
};

}  // namespace engine
