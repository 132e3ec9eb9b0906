// Level objects switched by the player's lap.
#include <gtest/gtest.h>

#include <vector>

#include "cars/Player.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "gameplay/ObjectEnableByLap.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

// Needs only the engine fixture: laps reach the component as a static player event, and the race
// length comes through the static mode data event.
class ObjectEnableByLapTest : public EngineTest {};

void PostLap(float lap) { Player::RaiseEvent(static_cast<int>(PlayerStatisticsId::LAP), lap); }

TEST_F(ObjectEnableByLapTest, RaisesWhetherTheLastLapButOneIsReachedAndFlipsOncePerEnabling) {
  engine::GameObject* root = engine::GameObject::Create("Gate");
  engine::Transform* flip = engine::GameObject::Create("Flip", root->transform())->transform();
  ObjectEnableByLap* byLap = root->AddComponent<ObjectEnableByLap>();
  byLap->flipTransform = flip;
  std::vector<bool> raised;
  byLap->IsEnable.Bind([&raised](bool on) { raised.push_back(on); });

  GameplayController::ModeData race;
  race.lap = 3;
  GameplayController::OnModeDataChanged().Invoke(race);
  PostLap(1.0f);
  PostLap(2.0f);
  PostLap(3.0f);
  // With 3 laps the last but one is 2, so lap 1 raises false and laps 2 and 3 raise true. Lap 3
  // does not flip again, or the angle would be back at 0.
  EXPECT_EQ(raised, (std::vector<bool>{false, true, true}));
  EXPECT_NEAR(flip->localEulerAngles().y, 180.0f, 0.01f);

  root->SetActive(false);
  PostLap(2.0f);
  // An inactive object does not react to laps, so the count stays at 3.
  EXPECT_EQ(raised.size(), 3u);
  root->SetActive(true);
  EXPECT_FALSE(byLap->isFlip);
}

}  // namespace
}  // namespace tarmac::test
