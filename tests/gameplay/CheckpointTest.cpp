// A mission map's gates on a real car and route: laps in order, the highlight marker, and which gates
// the list shows.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "gameplay/Checkpoint.hpp"
#include "gameplay/CheckpointList.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "tests/cars/RouteFixture.hpp"

namespace tarmac::test {
namespace {

// Collects gates by hand with a real driver and watches three results: the route's lap count, the
// marker's place and which gate meshes are enabled. Gates are linked through next, and the list
// follows the car from gate to gate, showing the collected gate and the one after it. Whether the
// last gate links back to the first decides if the list follows the car past the end. No frames
// are stepped in the tests, so these results must be in place when a collect call returns.
class CheckpointTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    MakeCar();
    driver->Init();
    path->Init(StraightRoute());
    path->set_run(true);
    marker = engine::GameObject::Create("Marker");
  }

  // `count` gates 10 m apart, linked in order; `loop` closes the last onto the first.
  CheckpointList* Gates(int count, bool loop = false) {
    CheckpointList* list = engine::GameObject::Create("Gates")->AddComponent<CheckpointList>();
    for (int i = 0; i < count; ++i) {
      engine::GameObject* gate = engine::GameObject::Create("Gate", list->transform());
      gate->transform()->set_position({0.0f, 0.0f, 10.0f * static_cast<float>(i + 1)});
      // The renderer is in place before the Checkpoint is added. Shown reads the first entry of
      // the gate's meshs and needs one to be there.
      engine::GameObject::Create("Mesh", gate->transform())->AddComponent<engine::MeshRenderer>();
      Checkpoint* checkpoint = gate->AddComponent<Checkpoint>();
      checkpoint->index = i;
      checkpoint->total = count;
      // The new gate is not in the list yet, so back() is still the gate before it.
      if (i > 0) list->checkpoints.back()->next = checkpoint;
      list->checkpoints.emplace_back(checkpoint);
    }
    if (loop) list->checkpoints.back()->next = list->checkpoints.front().get();
    // This comes last, once the gates are linked and listed, because the tests read the shown
    // gates as soon as Gates returns.
    list->SetHighLight(marker);
    return list;
  }

  static std::vector<bool> Shown(const CheckpointList& list) {
    std::vector<bool> shown;
    for (const engine::Ref<Checkpoint>& gate : list.checkpoints) shown.push_back(gate->meshs.front()->enabled());
    return shown;
  }

  engine::GameObject* marker = nullptr;
};

TEST_F(CheckpointTest, GatesCountInOrderAndTheEndGateAddsALap) {
  CheckpointList* list = Gates(3);
  EXPECT_EQ(Shown(*list), (std::vector<bool>{true, false, false}));
  Checkpoint& first = *list->checkpoints[0];
  Checkpoint& second = *list->checkpoints[1];
  Checkpoint& last = *list->checkpoints[2];

  // The list starts with the first gate as lastCheckPoint, before any is collected. Collecting the
  // second gate now is ignored and leaves that as it was.
  second.CollectCheckpoint(driver);  // out of order
  EXPECT_EQ(list->lastCheckPoint.get(), &first);
  first.CollectCheckpoint(driver);
  EXPECT_EQ(marker->transform()->position(), second.transform()->position());
  EXPECT_EQ(Shown(*list), (std::vector<bool>{true, true, false}));
  second.CollectCheckpoint(driver);
  EXPECT_EQ(list->lastCheckPoint.get(), &second);
  EXPECT_EQ(Shown(*list), (std::vector<bool>{false, true, true}));

  const int lap = path->lap();
  last.CollectCheckpoint(driver);
  EXPECT_EQ(path->lap(), lap + 1);
  // The open end has no gate after it: the list does not follow it.
  EXPECT_EQ(list->lastCheckPoint.get(), &second);
}

TEST_F(CheckpointTest, AClosedLoopShowsOnlyTheEndGateAfterItAndGoesByListPlaces) {
  CheckpointList* list = Gates(3, true);
  // List order matters here, since a gate collected out of turn is ignored.
  for (const engine::Ref<Checkpoint>& gate : list->checkpoints) gate->CollectCheckpoint(driver);
  EXPECT_EQ(path->lap(), 1);
  EXPECT_EQ(marker->transform()->position(), list->checkpoints[0]->transform()->position());
  EXPECT_EQ(list->lastCheckPoint.get(), list->checkpoints[2].get());
  // The last gate has place 2 and place 3 does not exist, so it is shown alone. The link back to
  // the first gate moves the marker but does not show that gate.
  EXPECT_EQ(Shown(*list), (std::vector<bool>{false, false, true}));

  // A designer index that disagrees with the list (here past its end) changes nothing.
  list->checkpoints[0]->index = 7;
  // Calling the list directly leaves out the gate's own order check. The gate's place is 0, so
  // places 0 and 1 are shown; going by its index of 7 would show neither.
  list->OnColect(*list->checkpoints[0]);
  EXPECT_EQ(Shown(*list), (std::vector<bool>{true, true, false}));
}

TEST_F(CheckpointTest, AComputerCarCountsItsLapsWithoutMovingTheMarker) {
  CheckpointList* list = Gates(2);
  driver->set_isBot(true);
  const engine::Vector3 before = marker->transform()->position();
  list->checkpoints[0]->CollectCheckpoint(driver);
  EXPECT_EQ(marker->transform()->position(), before);
  list->checkpoints[1]->CollectCheckpoint(driver);
  // The lap at the second gate shows that the computer car's first gate was counted too, although
  // the marker stayed put.
  EXPECT_EQ(path->lap(), 1);
}

TEST_F(CheckpointTest, ASingleGateStaysHidden) {
  CheckpointList* list = Gates(1);
  EXPECT_EQ(Shown(*list), std::vector<bool>{false});
  list->OnColect(*list->checkpoints[0]);
  EXPECT_EQ(Shown(*list), std::vector<bool>{false});
}

}  // namespace
}  // namespace tarmac::test
