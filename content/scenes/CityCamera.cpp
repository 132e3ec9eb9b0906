/*
 * Makes the main camera with its chase component, then a separate manager object that holds the
 * chase camera and the two end markers of the intro move. The camera comes first because the
 * manager needs its pointer.
 */
#include "content/scenes/CityCamera.hpp"

#include "cars/GameplayCameraManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "vehicle/ChaseCamera.hpp"

namespace {

// The intro markers, about the city's start: high behind it, then close behind the car.
constexpr engine::Vector3 kIntroStart{0.0f, 30.0f, -45.0f};
constexpr engine::Vector3 kIntroEnd{0.0f, 3.0f, -8.0f};

engine::Transform* Marker(const char* name, engine::Vector3 at, engine::Transform* parent) {
  engine::Transform* marker = engine::GameObject::Create(name, parent)->transform();
  marker->set_localPosition(at);
  return marker;
}

}  // namespace

void CityCamera::Build(engine::Transform* parent) {
  engine::GameObject* view = engine::GameObject::Create(kMainCameraName, parent);
  view->set_tag("MainCamera");
  view->AddComponent<engine::Camera>();
  auto* chase = view->AddComponent<vehicle::ChaseCamera>();

  engine::GameObject* rig = engine::GameObject::Create("GameplayCameraManager", parent);
  auto* manager = rig->AddComponent<GameplayCameraManager>();
  manager->chaseCamera = chase;
  engine::Transform* start = Marker("IntroStart", kIntroStart, rig->transform());
  // Turns the marker toward the world origin: with the rig there, 30 m up and 45 m back means
  // looking down about 34 degrees. The end marker is given no turn.
  start->LookAt(engine::Vector3::zero());
  manager->startPosistion = start;
  manager->endPosistion = Marker("IntroEnd", kIntroEnd, rig->transform());
}
