#pragma once
// An orbiting virtual camera around its follow target: the x axis turns it about the target
// (degrees), the y axis (0..1) slides it from the bottom orbit through the middle to the top one.
// Without a follow target it stays where it is. ForceCameraPosition puts it at a pose and, with a
// target, sets the axes to match.
#include "engine/render/CameraAxis.hpp"
#include "engine/render/VirtualCameraBase.hpp"

namespace engine {

class FreeLookCamera : public VirtualCameraBase {
 public:
  struct Orbit {
    float height;
    float radius;
  };

  FreeLookCamera();

  void UpdateCameraState(float deltaSeconds) override;
  void ForceCameraPosition(Vector3 position, Quaternion rotation);

  CameraAxis xAxis;
  CameraAxis yAxis;
  Orbit orbits[3] = {{4.5f, 1.75f}, {2.5f, 3.0f}, {0.4f, 1.3f}};  // top, middle, bottom

 private:
  // Offset from the target for the current axis values.
  Vector3 OrbitOffset() const;
};

}  // namespace engine
