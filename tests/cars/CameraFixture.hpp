#pragma once
// The play camera's world: the driver fixture's loaded game on a flat plane, with the player's car
// built by the slot, and a main camera carrying the package's chase camera.
#include <string>

#include "cars/Player.hpp"
#include "engine/render/Camera.hpp"
#include "engine/resources/Resources.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "vehicle/ChaseCamera.hpp"

namespace tarmac::test {

class CameraTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    for (const char* id : {"car_a", "car_b"})
      engine::Resources::RegisterPrefab(std::string("Vehicles/") + id, [](engine::Transform* parent) {
        engine::GameObject* root = vehicle::BuildCar({}, {}, engine::Quaternion::identity(), parent)->gameObject();
        root->AddComponent<FakeDeco>();
        root->AddComponent<FakeQuests>();
        root->AddComponent<PlayerControllerBase>();
        return root;
      });
    slot = engine::GameObject::Create("Player")->AddComponent<Player>();
    Step();
    slot->PrepareCar({0.0f, 0.05f, 0.0f}, engine::Quaternion::identity());
    playerCar = slot->controller();
    engine::GameObject* view = engine::GameObject::Create("Main Camera");
    view->set_tag("MainCamera");
    camera = view->AddComponent<engine::Camera>();
    chase = view->AddComponent<vehicle::ChaseCamera>();
    Step();
  }

  Player* slot = nullptr;
  PlayerControllerBase* playerCar = nullptr;
  engine::Camera* camera = nullptr;
  vehicle::ChaseCamera* chase = nullptr;
};

}  // namespace tarmac::test
