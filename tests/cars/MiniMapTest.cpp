// The minimap: icons of tracked cars, the camera over the followed car, and fixed markers that
// shrink toward the edge and cling to it.
#include <gtest/gtest.h>

#include <string>

#include "cars/MiniMapController.hpp"
#include "cars/MiniMapRotateRegister.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Transform;
using engine::Vector3;

// Sets up a minimap whose layer and camera sit at different heights, -50 and 40, so that a
// position taken from the wrong one shows up in the expected values.
class MiniMapTest : public EngineTest {
 protected:
  MiniMapTest() {
    auto* go = engine::GameObject::Create("MiniMap");
    // The map stays inactive until its layer, camera and prefabs are set, because its load-time
    // checks and start-up run once it is switched on.
    go->SetActive(false);
    map = go->AddComponent<MiniMapController>();
    map->miniMap = engine::GameObject::Create("Layer")->transform();
    map->miniMap->set_position({0, -50, 0});
    map->_cameraTransform = engine::GameObject::Create("MapCamera")->transform();
    map->_cameraTransform->set_position({0, 40, 0});
    // Player and bot share one prefab, and the police prefab is left unset, which the test of
    // types without an icon relies on.
    map->playerPointPrefab = &icon;
    map->botPointPrefab = &icon;
    go->SetActive(true);
    Step();
  }

  static Transform* Object(const char* name, Vector3 at = Vector3::zero()) {
    Transform* t = engine::GameObject::Create(name)->transform();
    t->set_position(at);
    return t;
  }

  int Icons() const { return static_cast<int>(map->mapDatas().size()); }

  engine::Prefab icon{[](Transform* parent) { return engine::GameObject::Create("Icon", parent); }};
  MiniMapController* map = nullptr;
};

TEST_F(MiniMapTest, IconsFollowTheirCarsAndTheCameraFollowsThePlayer) {
  Transform* player = Object("Player", {10, 3, 20});
  player->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  Transform* bot = Object("Bot", {-5, 0, 7});
  // With this set the map turns with the player: the camera looks straight down and its up vector
  // takes the car's heading, here +x after the 90 degree turn.
  map->lockCameraForward = true;
  MiniMapController::RegisterTrack(player, MiniMapController::kPlayer);
  MiniMapController::RegisterTrack(bot, MiniMapController::kBot);
  Step();

  ASSERT_EQ(Icons(), 2);
  const Transform& playerIcon = *map->mapDatas()[0].point;
  EXPECT_EQ(playerIcon.parent(), map->transform());
  // The icon takes x and z from the car and its height from the layer, -50 + 1 = -49; the car's
  // own height of 3 is dropped.
  EXPECT_EQ(playerIcon.position(), (Vector3{10, -49, 20}));
  EXPECT_EQ(playerIcon.forward(), Vector3::right());
  EXPECT_EQ(map->mapDatas()[1].point->position(), (Vector3{-5, -49, 7}));
  EXPECT_EQ(map->_cameraTransform->position(), (Vector3{10, 40, 20}));
  EXPECT_EQ(map->_cameraTransform->forward(), Vector3::down());
  EXPECT_EQ(map->_cameraTransform->up(), Vector3::right());

  // A direction straight up has no horizontal part to take a heading from, so the last one has to
  // be kept.
  player->set_rotation(engine::Quaternion::Euler(-90, 0, 0));  // nose straight up: the icon keeps its heading
  Step();
  EXPECT_EQ(playerIcon.forward(), Vector3::right());
}

TEST_F(MiniMapTest, TypesWithoutAnIconAndAPlayerWithoutOne) {
  Transform* police = Object("Police");
  MiniMapController::RegisterTrack(police, MiniMapController::kPolice);  // no police icon set
  // A type number without a matching kind is ignored, just like a known kind without a prefab.
  MiniMapController::RegisterTrack(police, 3);
  EXPECT_EQ(Icons(), 0);
  EXPECT_EQ(map->followTarget(), nullptr);

  map->playerPointPrefab = nullptr;
  Transform* player = Object("Player", {4, 0, 4});
  MiniMapController::RegisterTrack(player, MiniMapController::kPlayer);
  Step();
  EXPECT_EQ(Icons(), 0);
  // Following does not depend on the icon: the player is still the camera's target when no icon
  // could be made.
  EXPECT_EQ(map->followTarget(), player);
  EXPECT_EQ(map->_cameraTransform->position(), (Vector3{4, 40, 4}));
}

TEST_F(MiniMapTest, RemovingACarRegisteredTwiceRemovesBothIcons) {
  Transform* bot = Object("Bot");
  Transform* other = Object("Other");
  MiniMapController::RegisterTrack(bot, MiniMapController::kBot);
  MiniMapController::RegisterTrack(other, MiniMapController::kBot);
  // The second entry for the same car comes after another car's, so removal has to go through the
  // whole list and not stop at the first match.
  MiniMapController::RegisterTrack(bot, MiniMapController::kBot);
  const Transform* firstIcon = map->mapDatas()[0].point.get();
  MiniMapController::RemoveTrack(bot);
  ASSERT_EQ(Icons(), 1);
  EXPECT_EQ(map->mapDatas()[0].trackObject.get(), other);
  // The entries are gone at once, but the icon objects are only destroyed as the frame runs, so
  // the children are counted after a step.
  Step();
  EXPECT_EQ(map->transform()->childCount(), 1);
  EXPECT_NE(map->transform()->GetChild(0), firstIcon);
}

TEST_F(MiniMapTest, ADestroyedCarLeavesTheMapAndAGonePlayerStopsTheCamera) {
  Transform* player = Object("Player", {1, 0, 1});
  Transform* bot = Object("Bot");
  MiniMapController::RegisterTrack(player, MiniMapController::kPlayer);
  MiniMapController::RegisterTrack(bot, MiniMapController::kBot);
  Step();
  engine::Destroy(bot->gameObject());
  engine::Destroy(player->gameObject());
  // The cars are destroyed in the course of the first step, and the second gives the map a frame
  // in which to notice that they are gone.
  Step(2);
  EXPECT_EQ(Icons(), 0);
  EXPECT_EQ(map->followTarget(), nullptr);
  Step();
  EXPECT_EQ(map->transform()->childCount(), 0);
  // With its target gone the camera stays over the last position it followed, at its own height.
  EXPECT_EQ(map->_cameraTransform->position(), (Vector3{1, 40, 1}));
}

TEST_F(MiniMapTest, MarkersShrinkTowardTheEdgeAndClingToItBeyond) {
  struct Case {
    float distance;
    float scale;
    float drawnAt;
  };
  // The figures fit full size up to 90, a straight fall from 30 to 10 between 90 and 100, and a
  // limit at 100. At 95 half the fall is done, 30 - 10 = 20; at 150 the scale stays 10 and the
  // marker is drawn at 100.
  const Case cases[] = {{80, 30, 80}, {95, 20, 95}, {150, 10, 100}};
  Transform* player = Object("Player", {0, 0, 0});
  MiniMapController::RegisterTrack(player, MiniMapController::kPlayer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // (0.6, 0, 0.8) has length 1, so the factor is the horizontal distance. The height of 5 must
    // be kept and must not count toward that distance.
    Transform* marker = Object("Marker", Vector3{0.6f, 0, 0.8f} * c.distance + Vector3{0, 5, 0});
    marker->set_localScale(Vector3::one() * 30.0f);
    ASSERT_TRUE(MiniMapController::RegisterRotateTrack(marker));
    Step();
    EXPECT_NEAR(marker->localScale().x, c.scale, 1e-3f);
    EXPECT_EQ(marker->position(), (Vector3{0.6f, 0, 0.8f} * c.drawnAt + Vector3{0, 5, 0}));
    EXPECT_EQ(marker->forward(), Vector3::down());
    MiniMapController::RemoveRotateTrack(marker);
  }
  EXPECT_TRUE(map->rotateObjects().empty());
}

TEST_F(MiniMapTest, ASceneWithoutAMinimapLogsTheMarkerAndKeepsItsSpriteHidden) {
  // The map has to be gone before the marker's first frame, hence the immediate form of
  // destruction.
  engine::DestroyImmediate(map->gameObject());
  auto* go = engine::GameObject::Create("ShopMarker");
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->set_enabled(false);
  go->AddComponent<MiniMapRotateRegister>()->spriteRenderer = sprite;
  Step();
  EXPECT_EQ(log->messages(engine::LogType::Error),
            std::vector<std::string>{"MiniMapRotateRegister: ShopMarker: no minimap controller in the scene"});
  EXPECT_FALSE(sprite->enabled());
}

TEST_F(MiniMapTest, AMarkerWithAMinimapShowsItsSpriteAndLeavesWithItsObject) {
  auto* go = engine::GameObject::Create("ShopMarker");
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  // The sprite starts hidden and is shown only after registration succeeds, so a marker the map
  // does not manage stays invisible.
  sprite->set_enabled(false);
  go->AddComponent<MiniMapRotateRegister>()->spriteRenderer = sprite;
  Step();
  EXPECT_TRUE(sprite->enabled());
  EXPECT_EQ(map->rotateObjects().size(), 1u);
  engine::Destroy(go);
  Step();
  EXPECT_TRUE(map->rotateObjects().empty());
}

TEST_F(MiniMapTest, RadiiThatWouldDivideByZeroAreRefusedAtLoad) {
  auto* go = engine::GameObject::Create("BadMiniMap");
  go->SetActive(false);
  auto* bad = go->AddComponent<MiniMapController>();
  // A start rate of 1 leaves a shrinking band of width 1 - 1 = 0, and a maximum distance of 0
  // leaves nothing to measure against. Each is replaced by a usable value and logged as one error.
  bad->rateScaleStart = 1.0f;
  bad->maxDistace = 0.0f;
  go->SetActive(true);
  // No step is needed: activation alone runs the checks.
  EXPECT_EQ(log->messages(engine::LogType::Error).size(), 2u);
  EXPECT_FLOAT_EQ(bad->rateScaleStart, 0.9f);
  EXPECT_FLOAT_EQ(bad->maxDistace, 100.0f);
}

}  // namespace
}  // namespace tarmac::test
