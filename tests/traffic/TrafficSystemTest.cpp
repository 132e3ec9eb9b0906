// The traffic system's pools, spawn passes, recycling and reset on the test city.
#include <gtest/gtest.h>

#include <set>

#include "tests/traffic/TrafficCity.hpp"
#include "engine/resources/Prefab.hpp"
#include "traffic/TrafficPoliceSwitch.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;
using Urbix::TrafficCar;

// A police car's switcher with only its traffic form.
class FakePoliceSwitch : public Urbix::TrafficPoliceSwitch {
 public:
  bool IsPoliceForm() const override { return police; }
  engine::GameObject* StartCar(int) override {
    police = false;
    engine::GameObject* form = transform()->GetChild(0)->gameObject();
    form->SetActive(true);
    return form;
  }
  engine::Component* SwapToPolice() override {
    police = true;
    return this;
  }
  void SwapToTraffic() override { police = false; }
  bool police = false;
};

class TrafficSystemTest : public TrafficTest {
 protected:
  void Police() {
    police = std::make_unique<engine::Prefab>([](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create("PoliceCar", parent);
      root->AddComponent<FakePoliceSwitch>();
      TrafficCars::Build(0, root->transform());
      return root;
    });
    system->PoliceCarPrefab = police.get();
    system->policarCount = 3;
  }
  static int PoliceOut(const std::vector<TrafficCar*>& cars) {
    int n = 0;
    for (TrafficCar* car : cars) n += Urbix::TrafficSystem::SwitchOf(*car) ? 1 : 0;
    return n;
  }
  std::unique_ptr<engine::Prefab> police;
};

TEST_F(TrafficSystemTest, PoolsHoldTheLimitWithThePoliceAmongThem) {
  BuildGrid();
  System(24);
  Police();
  StartTraffic();
  EXPECT_EQ(system->cars.size(), 24u);
  EXPECT_EQ(PoliceOut(Active()), 3);  // every spawn takes police first while fewer than 3 are out
  EXPECT_EQ(system->currentPoliceCar, 3);
  EXPECT_TRUE(system->poliCarPool.empty());
  EXPECT_EQ(system->CarContainer->transform()->childCount(), 24);  // 21 ordinary, 3 police

  // A lower limit returns active cars cleanly before it destroys them: no booking keeps a holder.
  system->_maxVehiclesWithPlayer = 6;
  system->CheckCarPositions();
  Step(1, kStep);
  EXPECT_EQ(system->carPool.size() + system->cars.size(), 6u);
  for (const auto& road : system->roads())
    for (int side : {0, 1}) {
      engine::Transform* holder = road->GetNodeZeroCar(side);
      EXPECT_TRUE(!holder || holder->gameObject()->activeInHierarchy()) << road->name();
    }
}

TEST_F(TrafficSystemTest, LaterSpawnsStayOutOfSightAndFarCarsGoBack) {
  BuildGrid();
  System(12, 250);
  playerMarker->set_position({-kBlock, 0, -kBlock});
  StartTraffic();
  ASSERT_EQ(Active().size(), 12u);  // the first fill takes near and visible points too
  const std::vector<TrafficCar*> filled = Active();
  std::set<const TrafficCar*> before(filled.begin(), filled.end());

  // The player crosses to the far corner: the cars left behind (out of sight beyond 250 m) go back
  // within two checks, and the new ones come in 200 m or more away where the player cannot see.
  playerMarker->set_position({kBlock, 0, kBlock});
  const Vector3 at = playerMarker->position();
  int placed = 0, returned = 0;
  for (int frame = 0; frame < 30 * 50; ++frame) {
    Step(1, kStep);
    std::set<const TrafficCar*> now;
    for (TrafficCar* car : Active()) {
      now.insert(car);
      if (before.contains(car)) continue;
      ++placed;
      const Vector3 p = car->transform()->position();
      EXPECT_GE(Vector3::Distance(p, at), 200.0f);
      EXPECT_FALSE(system->InTheFieldOfVision(at, p)) << "placed in the player's view";
    }
    for (const TrafficCar* car : before) returned += now.contains(car) ? 0 : 1;
    before = std::move(now);
  }
  EXPECT_GE(returned, 6);
  EXPECT_GT(placed, 0);
}

TEST_F(TrafficSystemTest, ResetEmptiesTheCityAndRefillsOutOfSight) {
  BuildGrid();
  System(12);
  StartTraffic();
  ASSERT_EQ(Active().size(), 12u);
  engine::Coroutine reset = system->StartCoroutine(system->ResetTraffic());
  EXPECT_TRUE(reset);
  EXPECT_TRUE(system->cars.empty());
  EXPECT_EQ(system->carPool.size(), 12u);
  for (const auto& road : system->roads())
    for (int side : {0, 1}) EXPECT_EQ(road->GetNodeZeroCar(side), nullptr) << road->name();
  Step(3, kStep);  // the pass restarts one frame later and obeys every spawn test now
  const Vector3 at = playerMarker->position();
  for (TrafficCar* car : Active()) {
    EXPECT_GE(Vector3::Distance(car->transform()->position(), at), 200.0f);
    EXPECT_FALSE(system->InTheFieldOfVision(at, car->transform()->position()));
  }
}

}  // namespace
}  // namespace tarmac::test
