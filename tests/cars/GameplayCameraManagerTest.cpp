// The play camera's manager: the intro move from the start marker to the end marker that ends
// behind the player's car, its skip when the scene lacks a marker, and the automatic reverse view
// that is on only during play.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cars/GameplayCameraManager.hpp"
#include "tests/cars/CameraFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

class Host : public engine::MonoBehaviour {};

// What the gameplay controller's start-up does with the manager.
engine::Routine RunIntro(bool* done) {
  co_await GameplayCameraManager::instance()->CacheCamera();
  *done = true;
}

class GameplayCameraManagerTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    manager = engine::GameObject::Create("GameplayCameraManager")->AddComponent<GameplayCameraManager>();
    manager->chaseCamera = chase;
    rig = engine::GameObject::Create("IntroRig")->transform();
    start = Marker("Start", {20.0f, 25.0f, -40.0f});
    end = Marker("End", {0.0f, 3.0f, -8.0f});
    start->LookAt(playerCar->transform());
  }

  engine::Transform* Marker(const char* name, Vector3 at) {
    engine::Transform* marker = engine::GameObject::Create(name, rig)->transform();
    marker->set_position(at);
    return marker;
  }

  void StartIntro() {
    manager->startPosistion = start;
    manager->endPosistion = end;
    engine::GameObject::Create("StartUp")->AddComponent<Host>()->StartCoroutine(RunIntro(&done));
  }

  Vector3 view() const { return chase->transform()->position(); }

  GameplayCameraManager* manager = nullptr;
  engine::Transform* rig = nullptr;
  engine::Transform* start = nullptr;
  engine::Transform* end = nullptr;
  bool done = false;
};

TEST_F(GameplayCameraManagerTest, TheIntroMoveGoesFromTheStartMarkerAndEndsBehindThePlayersCar) {
  const Vector3 from = start->position(), to = end->position();
  StartIntro();
  EXPECT_FALSE(chase->enabled());
  EXPECT_EQ(view(), from);
  EXPECT_EQ(chase->transform()->rotation(), start->rotation());
  // The markers left their parent: moving it no longer moves them.
  EXPECT_EQ(start->parent(), nullptr);
  EXPECT_EQ(end->parent(), nullptr);
  rig->set_position({100.0f, 0.0f, 0.0f});
  EXPECT_EQ(end->position(), to);

  Seconds(0.25f);
  EXPECT_FALSE(chase->enabled());
  EXPECT_LT(Vector3::Distance(view(), to), Vector3::Distance(from, to) * 0.5f);  // eased out, past half way
  EXPECT_GT(Vector3::Distance(view(), to), 0.5f);

  Step(14);  // 29 frames: just short of 0.5 s
  EXPECT_FALSE(done);
  Step(3);
  ASSERT_TRUE(done);
  EXPECT_TRUE(chase->enabled());
  // The chase camera has the car again: behind it, above it, looking at it.
  const engine::Transform* car = playerCar->transform();
  const Vector3 focus = car->position() + Vector3(0.0f, chase->height * 0.5f, 0.0f);
  const Vector3 behind = focus - car->forward() * chase->distance + Vector3(0.0f, chase->height * 0.5f, 0.0f);
  EXPECT_LT(Vector3::Distance(view(), behind), 0.05f);
  EXPECT_GT(Vector3::Dot(chase->transform()->forward(), (focus - view()).normalized()), 0.999f);
}

TEST_F(GameplayCameraManagerTest, WithoutAMarkerTheIntroIsSkippedAndTheChaseCameraKeepsTheCar) {
  end = nullptr;
  const Vector3 before = view();
  StartIntro();
  EXPECT_TRUE(done);
  EXPECT_TRUE(chase->enabled());
  EXPECT_EQ(view(), before);
  EXPECT_EQ(start->parent(), rig);
  EXPECT_TRUE(log->Contains("GameplayCameraManager: no chase camera or intro markers; the intro move is skipped"));
}

TEST_F(GameplayCameraManagerTest, TheReverseViewIsOnOnlyDuringPlay) {
  struct Change {
    const char* name;
    std::function<void()> enter;
    bool reverse;
  };
  const std::vector<Change> changes = {
      {"Complete", [] { GameStateManager::Complete(); }, false},
      {"Next", [] { GameStateManager::Next(); }, false},
      {"Play", [] { GameStateManager::Play(); }, true},
      {"Pause", [] { GameStateManager::Pause(); }, true},
      {"WaitGameOver", [] { GameStateManager::WaitGameOver(); }, false},
      {"Play again", [] { GameStateManager::Play(); }, true},
      {"GameOver", [] { GameStateManager::GameOver(); }, false},
      {"Ready", [] { GameStateManager::Ready(); }, false},
      {"Play once more", [] { GameStateManager::Play(); }, true},
      {"WaitComplete", [] { GameStateManager::WaitComplete(); }, false},
  };
  chase->useAutoReverse = true;
  for (const Change& change : changes) {
    change.enter();
    EXPECT_EQ(chase->useAutoReverse, change.reverse) << change.name;
  }

  GameplayCameraManager::SetAutoReverse(true);
  EXPECT_TRUE(chase->useAutoReverse);
  engine::DestroyImmediate(manager->gameObject());
  EXPECT_EQ(GameplayCameraManager::instance(), nullptr);
  GameplayCameraManager::SetAutoReverse(false);  // no manager: nothing to set
  GameStateManager::Complete();
  EXPECT_TRUE(chase->useAutoReverse);
}

}  // namespace
}  // namespace tarmac::test
