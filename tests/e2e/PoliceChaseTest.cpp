// A police chase in the default game, played as a player would: from free roam the player drives
// the streets to a police car on patrol and rams it, the police cars on the road come after the car,
// the player drives off through the city until every chaser has lost it, and the escape's reward
// popup shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <vector>

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "content/DefaultContent.hpp"
#include "content/scenes/SplashScene.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshPath.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/police/CarPolice.hpp"
#include "gameplay/police/CarSwaper.hpp"
#include "gameplay/police/PoliceStation.hpp"
#include "tests/data/HubFixture.hpp"
#include "ui/missions/UIMissionReward.hpp"
#include "ui/missions/UIRequestMission.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

class PoliceChase : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterDefaultContent();
    // A player who bought the ad removal: the interstitials after each declined offer would stop
    // the game clock in the middle of the chase.
    GameData saved;
    saved.userData.set_versionCurrent(SplashScene::kBundleVersion);
    saved.userData.set_isRemovedAds(true);
    WriteSave(saved);
  }

  PlayerControllerBase* Car() const { return Player::playerController(); }
  Vector3 At() const { return Car()->transform()->position(); }

  // One frame; a mission offer that comes up is declined, as a player out for a chase would.
  void Frame() {
    if (UIRequestMission::isShow())
      if (UIRequestMission* offer = UIRequestMission::instance()) offer->DecilineQuest();
    Step();
  }

  // Drives one frame along the streets toward `goal` at up to `topSpeed` km/h, slowing for turns.
  void DriveToward(Vector3 goal, float topSpeed) {
    if (frame_++ % 15 == 0) {
      engine::NavMeshPath path;
      engine::NavMesh::CalculatePath({At().x, 0.0f, At().z}, {goal.x, 0.0f, goal.z}, engine::NavMesh::AllAreas, path);
      corners_ = path.corners;
    }
    while (corners_.size() > 1 && Flat(corners_.front() - At()).magnitude() < 6.0f) corners_.erase(corners_.begin());
    const Vector3 aim = corners_.empty() ? goal : corners_.front();
    const engine::Transform* body = Car()->transform();
    const Vector3 local = body->InverseTransformPoint(aim);
    const float angle = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
    const float toCorner = Flat(aim - At()).magnitude();
    float wanted = topSpeed;
    if (corners_.size() > 1 && toCorner < 40.0f) wanted = std::min(wanted, 45.0f);
    if (std::fabs(angle) > 30.0f) wanted = std::min(wanted, 30.0f);
    const float speed = Car()->carController->speed();
    auto& input = *vehicle::InputManager::inputs();
    input.steerInput = std::clamp(angle / 25.0f, -1.0f, 1.0f);
    if (BackOut(speed, input)) return;
    input.throttleInput = speed < wanted ? 1.0f : 0.0f;
    input.brakeInput = speed > wanted + 10.0f ? 1.0f : 0.0f;
  }

  // Pinned against a wall or a chase car, a player backs out: brake to a stand to put the gear in
  // reverse, back up a second and a half steering the other way, then brake into forward again.
  // True while the manoeuvre holds the controls.
  bool BackOut(float speed, vehicle::CarInputs& input) {
    vehicle::CarController& car = *Car()->carController;
    stuckFrames_ = std::fabs(speed) < 3.0f && reverseFrames_ == 0 ? stuckFrames_ + 1 : 0;
    if (stuckFrames_ > 90) reverseFrames_ = 90;
    if (reverseFrames_ == 0) {
      if (car.direction() > 0) return false;
      input.throttleInput = 0.0f;  // back in forward gear before driving on
      input.brakeInput = frame_ % 2 == 0 ? 1.0f : 0.0f;
      return true;
    }
    --reverseFrames_;
    input.steerInput = -input.steerInput;
    const bool reversing = car.direction() < 0;
    input.throttleInput = reversing ? 1.0f : 0.0f;
    input.brakeInput = reversing ? 0.0f : (frame_ % 2 == 0 ? 1.0f : 0.0f);
    return true;
  }

  static Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

  std::vector<CarSwaper*> PoliceOnPatrol() const {
    std::vector<CarSwaper*> out;
    for (CarSwaper* car : engine::FindObjectsOfType<CarSwaper>())
      if (!car->IsPoliceForm()) out.push_back(car);
    return out;
  }

  // The reset point of the city farthest from every chase car.
  Vector3 Refuge() const {
    Vector3 best = At();
    float bestGap = -1.0f;
    for (const Vector3 p : {Vector3{-150, 0, 220}, Vector3{150, 0, 220}, Vector3{150, 0, 420}, Vector3{-150, 0, 420},
                            Vector3{0, 0, 100}, Vector3{270, 0, 320}}) {
      float gap = std::numeric_limits<float>::max();
      for (const auto& ref : PoliceStation::state().activePoliceCars)
        if (ref) gap = std::min(gap, Flat(ref->transform()->position() - p).magnitude());
      if (gap > bestGap) {
        bestGap = gap;
        best = p;
      }
    }
    return best;
  }

  int frame_ = 0;
  int stuckFrames_ = 0;
  int reverseFrames_ = 0;
  std::vector<Vector3> corners_;
};

TEST_F(PoliceChase, RammingAPoliceCarStartsAChaseThePlayerEscapesByDistanceAndIsRewarded) {
  engine::SceneManager::LoadScene(SplashScene::kBuildIndex);
  for (int i = 0; i < 60 * 120 && !(GameStateManager::CurrentState() == GameState::Play && Car() &&
                                     Car()->state() == PlayerControllerBase::PlayerState::Run &&
                                     engine::Time::time() > PoliceStation::kChaseCooldown + 1.0f);
       ++i)
    Frame();
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::Play);
  ASSERT_FALSE(PoliceOnPatrol().empty()) << "police cars patrol the city";

  // To the nearest police car, and into it.
  int frames = 0;
  for (; frames < 60 * 90 && !Car()->isChased; ++frames) {
    CarSwaper* nearest = nullptr;
    for (CarSwaper* police : PoliceOnPatrol())
      if (!nearest || Flat(police->transform()->position() - At()).magnitude() <
                          Flat(nearest->transform()->position() - At()).magnitude())
        nearest = police;
    ASSERT_NE(nearest, nullptr);
    const bool close = Flat(nearest->transform()->position() - At()).magnitude() < 25.0f;
    DriveToward(nearest->transform()->position() + nearest->transform()->forward() * (close ? 0.0f : 10.0f),
                close ? 40.0f : 70.0f);
    Frame();
  }
  std::cout << "[police chase] rammed after " << frames / 60 << " s at " << At().x << ", " << At().z << std::endl;
  ASSERT_TRUE(Car()->isChased) << "no chase started";
  EXPECT_TRUE(PoliceStation::state().isUpdatePolices);

  // Away through the streets, to wherever the chasers are not, until the chase is over.
  int most = 0;
  float fastest = 0.0f;
  Vector3 refuge;
  for (frames = 0; frames < 60 * 120 && PoliceStation::state().isUpdatePolices; ++frames) {
    // A refuge is kept until the car reaches it: changing course every second only lets the
    // chasers close in.
    if (frames == 0 || Flat(refuge - At()).magnitude() < 20.0f) {
      refuge = Refuge();
      corners_.clear();
    }
    DriveToward(refuge, 120.0f);
    Frame();
    most = std::max(most, static_cast<int>(Car()->statistics.policeChaseCount()));
    for (const auto& ref : PoliceStation::state().activePoliceCars)
      if (auto* p = dynamic_cast<CarPolice*>(ref.get()))
        fastest = std::max(fastest, p->policeCar->carController->speed());
  }
  std::cout << "[police chase] over after " << frames / 60 << " s, " << most << " cars chasing at most (fastest "
            << fastest << " km/h), health " << Car()->statistics.hp << std::endl;
  EXPECT_FALSE(PoliceStation::state().isUpdatePolices) << "the chase never ended";
  EXPECT_GE(most, 1);
  EXPECT_FALSE(Car()->isChased);
  EXPECT_EQ(Car()->statistics.policeChaseCount(), 0.0f) << "every chaser back in its traffic form";
  EXPECT_GT(Car()->statistics.hp, 2) << "escaped, not wrecked";
  EXPECT_TRUE(UIMissionReward::isShow()) << "the escape's reward";
  ASSERT_NE(UIMissionReward::instance(), nullptr);
  EXPECT_EQ(UIMissionReward::instance()->rewardData().type, GameMode::EscapePolice);
  EXPECT_EQ(UIMissionReward::instance()->rewardData().reward, 1000);
  EXPECT_TRUE(PoliceOnPatrol().size() >= 1) << "the police patrol again";
}

}  // namespace
}  // namespace tarmac::test
