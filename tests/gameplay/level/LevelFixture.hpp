#pragma once
// A play scene in free roam for the level objects: the player's car with a quest controller and
// the car side of contacts (relays on its body, tagged "Player" as race cars are), a recording play
// screen, and helpers to place trigger volumes, start a mission and drive the car ahead.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cars/CarContact.hpp"
#include "cars/CarUpgradeDatas.hpp"
#include "cars/ContactObjectFeedback.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/QuestController.hpp"
#include "tests/gameplay/FakeQuestHud.hpp"
#include "tests/gameplay/GameplayFixture.hpp"
#include "tests/gameplay/QuestLevel.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {

class LevelTest : public GameplayControllerTest {
 protected:
  using PlayerState = PlayerControllerBase::PlayerState;
  static constexpr const char* kTag = "Player";

  void SetUp() override {
    GameplayControllerTest::SetUp();
    auto fake = std::make_unique<FakeHud>();
    hud = fake.get();
    Wiring<QuestHud>::Wire(std::move(fake));
    BuildScene();
    ASSERT_TRUE(StepUntil(State::FreeRun));
    player = GameplayController::PlayerController();
    ASSERT_TRUE(player);
    quests = player->gameObject()->AddComponent<QuestController>();
    player->set_questController(quests);
    quests->Init(player);
    player->statistics.hp = 100;  // a car without health asks for a repair instead of driving
    player->requireRepare = false;
    // The catalogue's test vehicles have no stats; give the car an ordinary road car's.
    CarUpgradeDatas::SetCarStats(*player->carController, 1, 180.0f, 40.0f, 40.0f, 0.0f, 0);
    playerBody = AddContacts(*player);
    Step();
  }

  // The car side of contacts: relays on the body collider, which is tagged "Player".
  static engine::Collider* AddContacts(PlayerControllerBase& car) {
    engine::GameObject* body = car.transform()->Find("Body")->gameObject();
    body->set_tag(kTag);
    body->AddComponent<TriggerContactObjectFeedback>();
    body->AddComponent<CollisionContactObjectFeedback>();
    car.contactController = car.gameObject()->AddComponent<CarContact>();
    return body->GetComponent<engine::Collider>();
  }

  // A computer car beside the player's, with the car side of contacts.
  PlayerControllerBase* Bot() {
    PlayerControllerBase* bot = Car(nullptr, true);
    bot->transform()->set_position({-10.0f, 0.05f, 0.0f});
    botBody = AddContacts(*bot);
    Step();
    return bot;
  }

  // A box volume of `size` centred at `at`; a trigger unless `solid`.
  static engine::GameObject* Volume(engine::Vector3 at, engine::Vector3 size, bool solid = false) {
    engine::GameObject* volume = engine::GameObject::Create("Volume");
    volume->transform()->set_position(at);
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->set_size(size);
    box->set_isTrigger(!solid);
    return volume;
  }

  // The player's car plays a mission of `mode`: its quest registered, DoingQuest, full control.
  StageLevel& Mission(GameMode mode, std::vector<int> targets = {1}) {
    StageLevel& quest = QuestLevel(mode, std::move(targets));
    EXPECT_TRUE(quests->Register(quest));
    GameplayController::SetState(State::DoingQuest);
    player->SetControlSetting(CarControlSetting::Full, false);
    return quest;
  }

  // Full throttle (the player's touches) until `done` or `seconds` of frames have passed.
  template <class Done>
  bool DriveUntil(Done done, float seconds = 10.0f) {
    vehicle::InputManager::inputs()->throttleInput = 1.0f;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) Step();
    vehicle::InputManager::inputs()->throttleInput = 0.0f;
    return done();
  }

  float PlayerZ() const { return player->transform()->position().z; }

  FakeHud* hud = nullptr;
  PlayerControllerBase* player = nullptr;
  QuestController* quests = nullptr;
  engine::Collider* playerBody = nullptr;
  engine::Collider* botBody = nullptr;
};

}  // namespace tarmac::test
