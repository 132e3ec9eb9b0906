#pragma once
// Turns drags on the showroom's touch area into pan speeds for the showroom's free-look camera: the
// first drag switches the free-look view on, each frame sends the drag's speed, and a release sends
// one stop. With the default speed the decay is complete at any usual frame rate, so a frame's
// speed is that frame's drag only.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"

class PanTouchArea;
namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

class PanController : public engine::MonoBehaviour {
 public:
  static constexpr float kDecayRate = 5.0f;  // times `speed`, per second

  engine::Ref<PanTouchArea> touchArea;  // the first one below the object when unset
  float speed = 30.0f;
  engine::Vector2 maxDelta{100.0f, 100.0f};  // pixels of movement for one unit of gain; non-zero
  engine::Vector2 currentSpeed;

  bool panActive() const { return panActive_; }
  // On a change: true switches to the free-look view, false back to the car view.
  void set_panActive(bool value);
  void SetPanActive(bool value) { set_panActive(value); }

  // The showroom's values, passed through.
  engine::Transform* panObject() const;
  engine::Vector3 originAngle() const;
  engine::VirtualCamera* vCamera() const;

  void Awake() override;
  void Update() override;

 private:
  bool panActive_ = false;
  bool isResetInput_ = false;  // the stop was sent since the last release
};
