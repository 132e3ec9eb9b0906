#pragma once
// The garage scene of the default game (build index 2): the showroom that stands beside the main
// scene while the game state is Main. Its "ShowRoom" object carries the showroom camera with the
// turntable (a floor the model stands on), the camera rig (a state-driven camera whose animator
// picks one view per trigger, and the free-look orbit around the turntable), the particle bursts,
// and the showroom's own touch surface for the orbit. The garage's popups live in the main scene's
// interface.
//   ShowRoom/{VehiclePos, CameraRig/{ViewCar, ViewLazang, ViewDeco, FreeLook}, FxOnChanged, FxOnUpgrade,
//             ShowroomCamera}
//   ShowRoomCanvas/PanController/PanTouchArea
namespace engine {
class Scene;
}

class ShowRoomCameraController;

class GarageScene {
 public:
  static constexpr int kBuildIndex = 2;
  static constexpr const char* kName = "Garage";
  static constexpr const char* kShowRoomName = "ShowRoom";

  static void Build(engine::Scene& scene);
  // The "ShowRoom" object, awake.
  static ShowRoomCameraController* BuildShowRoom();
};
