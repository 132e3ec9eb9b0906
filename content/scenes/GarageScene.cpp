/*
 * Builds the showroom as an inactive object, fills it with a turntable, a camera rig and two
 * particle bursts, and wakes it once the controller's references are set. The rig ties each view's
 * name to a virtual camera, an animator state and a trigger, so firing a trigger changes the view.
 * The scene's touch input is added last.
 */
#include "content/scenes/GarageScene.hpp"

#include "content/interface/GarageInterface.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/render/FreeLookCamera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/StateDrivenCamera.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "ui/showroom/ShowRoomCameraController.hpp"

namespace {

// Where each fixed view looks from, about the turntable.
struct FixedView {
  // One string serves as the object's name, the animator state, the trigger and the camera
  // instruction's key, so they cannot drift apart.
  const char* trigger;
  engine::Vector3 position;
};
constexpr FixedView kFixedViews[] = {
    {ShowRoomCameraController::kViewCar, {4.5f, 1.6f, 5.5f}},
    {ShowRoomCameraController::kViewLazang, {1.8f, 0.5f, 1.6f}},  // the front wheel, close
    {ShowRoomCameraController::kViewDeco, {0.0f, 2.2f, -5.0f}},
};
constexpr engine::Vector3 kFreeLookStart{0.0f, 2.5f, -3.0f};  // on its middle orbit, behind the car
constexpr engine::Vector3 kFloorSize{12.0f, 0.2f, 12.0f};

engine::Transform* BuildTurntable(engine::Transform* showRoom) {
  engine::GameObject* turntable = engine::GameObject::Create("VehiclePos", showRoom);
  auto* floor = engine::GameObject::Create("Floor", showRoom)->AddComponent<engine::BoxCollider>();
  floor->set_size(kFloorSize);
  // Lowers the box by half its thickness so that its top lies at y 0: 0.2 m thick, centred at
  // -0.1, it spans -0.2 to 0.
  floor->set_center({0.0f, -kFloorSize.y / 2.0f, 0.0f});
  return turntable->transform();
}

// Needs the turntable first, because all four cameras aim at it.
void BuildCameraRig(ShowRoomCameraController& showRoom, engine::Transform* turntable) {
  engine::GameObject* rig = engine::GameObject::Create("CameraRig", showRoom.transform());
  auto* animator = rig->AddComponent<engine::Animator>();
  auto* driven = rig->AddComponent<engine::StateDrivenCamera>();
  driven->animatedTarget = animator;
  for (const FixedView& view : kFixedViews) {
    engine::GameObject* go = engine::GameObject::Create(view.trigger, rig->transform());
    go->transform()->set_position(view.position);
    auto* camera = go->AddComponent<engine::VirtualCamera>();
    camera->lookAt = turntable;
    animator->AddState(view.trigger);
    // Pairs the state just added with this camera; the names must match for the driven camera to
    // pick it.
    driven->instructions.push_back({view.trigger, camera});
  }
  engine::GameObject* orbitObject = engine::GameObject::Create(ShowRoomCameraController::kFreeLook, rig->transform());
  orbitObject->transform()->set_position(kFreeLookStart);
  auto* orbit = orbitObject->AddComponent<engine::FreeLookCamera>();
  // The orbit follows the turntable as well as looking at it, whereas the fixed views only look.
  orbit->follow = turntable;
  orbit->lookAt = turntable;
  animator->AddState(ShowRoomCameraController::kFreeLook);
  driven->instructions.push_back({ShowRoomCameraController::kFreeLook, orbit});
  // Covers the three fixed views and the orbit; a view added to kFixedViews also needs its trigger
  // here, or no transition leads to it.
  for (const char* trigger : {ShowRoomCameraController::kViewCar, ShowRoomCameraController::kViewLazang,
                              ShowRoomCameraController::kViewDeco, ShowRoomCameraController::kFreeLook})
    animator->AddTransition("", trigger, trigger);
  engine::GameObject* view = engine::GameObject::Create("ShowroomCamera", showRoom.transform());
  view->set_tag("MainCamera");
  view->AddComponent<engine::Camera>();
  // The brain sits on the real camera, while the rig's cameras only describe views.
  view->AddComponent<engine::CameraBrain>();
  showRoom.drivenCamera = driven;
  showRoom.freeLookCamera = orbit;
}

engine::ParticleSystem* Burst(const char* name, engine::Transform* parent) {
  return engine::GameObject::Create(name, parent)->AddComponent<engine::ParticleSystem>();
}

}  // namespace

void GarageScene::Build(engine::Scene& /*scene*/) {
  BuildShowRoom();
  GarageInterface::BuildShowroomInput();
}

ShowRoomCameraController* GarageScene::BuildShowRoom() {
  engine::GameObject* root = engine::GameObject::Create(kShowRoomName);
  // Adding the controller to an active object could wake it before its turntable, cameras and
  // bursts are assigned.
  root->SetActive(false);  // woken once its parts are in place
  auto* showRoom = root->AddComponent<ShowRoomCameraController>();
  engine::Transform* turntable = BuildTurntable(root->transform());
  showRoom->_vehiclePos = turntable;
  BuildCameraRig(*showRoom, turntable);
  showRoom->fxOnChanged = Burst("FxOnChanged", root->transform());
  showRoom->fxOnUpgrade = Burst("FxOnUpgrade", root->transform());
  root->SetActive(true);
  return showRoom;
}
