#pragma once
// The city's play camera: the main camera carrying the package's chase camera, and the camera
// manager whose intro move drops from above the start toward the car's back before each play.
namespace engine {
class Transform;
}

class CityCamera {
 public:
  static constexpr const char* kMainCameraName = "Main Camera";

  static void Build(engine::Transform* parent);
};
