// The physics props on their own, with plain bodies: explosive areas (the chain, the cap of five,
// the slow motion and its release), destructibles (one piece a frame, the refused second break, the
// reset after autoHide), a group of dormant pieces, the spawners' two modes and a lift driven through
// its body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/resources/Resources.hpp"
#include "gameplay/level/BreakManager.hpp"
#include "gameplay/level/BreakObj.hpp"
#include "gameplay/level/ExplosionArea.hpp"
#include "gameplay/level/ObjectSpawner.hpp"
#include "gameplay/level/PlatformMoveRig.hpp"
#include "gameplay/level/TriggerActiveMultiItem.hpp"
#include "gameplay/level/TriggerActiveMultiRigid.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The position is set in world space after parenting. For the children made in these tests the
// parent stands at the origin, so world and local positions agree.
GameObject* Solid(const std::string& name, Vector3 at, engine::Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->set_position(at);
  go->AddComponent<engine::BoxCollider>();
  return go;
}

// Gravity is off so that a velocity found later can only come from a push.
engine::Rigidbody* Floating(Vector3 at) {
  auto* body = Solid("Body", at)->AddComponent<engine::Rigidbody>();
  body->set_useGravity(false);
  return body;
}

// Areas are set off by calling DoExplosion, with no car involved. The blast slows the global time
// scale, so these tests watch that scale as well as the explosion count.
class ExplosionAreaTest : public EngineTest {
 protected:
  // An area on a solid collider (as a barrel is), or on a bare object.
  ExplosionArea* Area(Vector3 at, float delay, int* fired, bool solid = true) {
    // A bare object has no collider, so a blast from it finds nothing in range, not even itself.
    // With a solid area the range query can meet the area's own collider.
    GameObject* go = solid ? Solid("Area", at) : GameObject::Create("Area");
    go->transform()->set_position(at);
    auto* area = go->AddComponent<ExplosionArea>();
    area->force = 1000.0f;
    area->radius = 6.0f;
    area->delayExplosion = delay;
    // The count is kept in the test's own variable through a pointer, which has to stay valid for
    // as long as the area can still fire.
    area->OnExplosion.Bind([fired] { ++*fired; });
    return area;
  }
  static float Scale() { return engine::Time::timeScale(); }
};

// The areas stand 3 apart with a radius of 6, so each lies within the other's reach. Without a
// guard against a second explosion they would set each other off endlessly.
TEST_F(ExplosionAreaTest, AreasInRangeSetEachOtherOffOnceEachAfterTheirOwnDelay) {
  int firstFired = 0, secondFired = 0;
  ExplosionArea* first = Area({0, 0, 0}, 0.1f, &firstFired);
  ExplosionArea* second = Area({3, 0, 0}, 0.5f, &secondFired);
  Step();
  first->DoExplosion();
  first->DoExplosion();
  // OnExplosion fires inside the first call, before the delay has run, and the repeated call adds
  // nothing. The delay postpones the push on the neighbours, which is why the second area has not
  // fired yet.
  EXPECT_EQ(firstFired, 1);
  EXPECT_EQ(secondFired, 0);
  // Ten frames are about 0.17 s, past the first area's 0.1 s but short of the second's 0.5 s. The
  // second has still fired its event, because that comes when it is set off and not when its delay
  // ends.
  Step(10);  // the first one's delay has run: the game is slowed while it works
  EXPECT_LT(Scale(), 0.3f);
  EXPECT_EQ(secondFired, 1) << "set off by the first";
  EXPECT_TRUE(second->isExplosion);
  // The run is long enough for the second blast to work and for the slow motion to be given back
  // in full.
  Step(600);
  EXPECT_EQ(firstFired, 1) << "the second does not set the first off again";
  EXPECT_EQ(secondFired, 1);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ExplosionAreaTest, AnAreaThatFindsNothingDipsTheTimeScaleAndRampsItBack) {
  int fired = 0;
  ExplosionArea* area = Area({0, 0, 0}, 0.0f, &fired, false);
  Step();
  area->DoExplosion();
  std::vector<float> scales;
  // The scale is still 1 before the blast has had a frame, so the check for an empty list forces
  // the first step. The cap of 400 keeps a scale that never recovers from hanging the test.
  for (int i = 0; i < 400 && (scales.empty() || Scale() < 1.0f); ++i) {
    Step();
    scales.push_back(Scale());
  }
  ASSERT_GE(scales.size(), 3u);
  EXPECT_LT(*std::min_element(scales.begin(), scales.end()), 0.3f) << "slowed to a quarter";
  EXPECT_FLOAT_EQ(scales.back(), 1.0f);
  const auto lowest = std::min_element(scales.begin(), scales.end());
  // From the lowest sample onward no value may fall below the one before it, so a second dip
  // during the recovery fails here.
  for (auto it = lowest + 1; it != scales.end(); ++it) EXPECT_GE(*it, *(it - 1)) << "a ramp, not a jump back";
  EXPECT_GT(scales.end() - lowest, 10) << "over many frames";
}

TEST_F(ExplosionAreaTest, OnlyTheFirstFiveCollidersInRangeArePushed) {
  int fired = 0;
  ExplosionArea* area = Area({0, 0, 0}, 0.0f, &fired);
  // The mask 1 << 3 selects layer 3 alone. If the area's own collider were in the mask it could
  // take one of the five places and leave four bodies pushed.
  area->layer = 1 << 3;  // the bodies' layer, not the area's own
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < 7; ++i) {  // a ring, far enough apart that a pushed body meets no other
    const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / 7.0f;
    // The ring has a radius of 4, inside the blast radius of 6, so distance excludes none of the
    // seven. Only the cap can leave two of them still.
    bodies.push_back(Floating({4.0f * std::cos(angle), 0.0f, 4.0f * std::sin(angle)}));
    bodies.back()->gameObject()->set_layer(3);
  }
  Step();
  area->DoExplosion();
  Step(30);
  int pushed = 0;
  // The bodies float at rest, so a speed above a tiny threshold is enough to tell a pushed one.
  // Which five are chosen is left open.
  for (engine::Rigidbody* body : bodies) pushed += body->velocity().magnitude() > 0.01f ? 1 : 0;
  EXPECT_EQ(pushed, ExplosionArea::kMaxHits);
}

TEST_F(ExplosionAreaTest, DestroyingAnAreaMidBlastLetsGoOfItsSlowMotionOnly) {
  int fired = 0;
  ExplosionArea* area = Area({0, 0, 0}, 0.0f, &fired);
  // A second holder of slow motion makes the release visible: if destroying the area simply reset
  // the scale to 1, the check for 0.5 would fail.
  auto other = engine::TimeScaleOwner::Slow("another", 0.5f);
  Step();
  area->DoExplosion();
  Step();
  EXPECT_LT(Scale(), 0.3f);
  engine::Destroy(area->gameObject());
  Step();
  EXPECT_FLOAT_EQ(Scale(), 0.5f) << "the other slow motion is still held";
  other.Release();
  Step();
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// The fixture builds a breakable from three child pieces and a separate intact look, then leaves
// it in its unbroken state. Break and Reset swap the two: the look is hidden when the pieces fly,
// and the pieces are hidden again when they return.
class BreakManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::Create("Breakable");
    for (int i = 0; i < 3; ++i) Solid("Piece " + std::to_string(i), {static_cast<float>(i), 0.5f, 0.0f}, go->transform());
    manager = go->AddComponent<BreakManager>();
    // The children must exist before this call, since it turns those it finds into pieces. The
    // intact look is made afterwards and outside the parent, so it does not become a piece itself.
    manager->AddComponentToChildren();
    manager->hideVitural = Solid("Intact", {1, 0.5f, 0});
    // Without gravity, the speed the pieces show after a break comes from the break and not from
    // falling.
    manager->useGravity = false;
    manager->Reset(false);
    Step();
  }
  int Breaking() const {
    // This counts the pieces' own flag. Whether a piece is active is checked separately, because
    // the two could come apart.
    int n = 0;
    for (const auto& piece : manager->breakObjs) n += piece->isBreaking ? 1 : 0;
    return n;
  }
  bool LookShown() const { return manager->hideVitural->activeSelf(); }

  BreakManager* manager = nullptr;
};

TEST_F(BreakManagerTest, TheSetUpMakesEveryChildAHiddenPieceWithABodyAtItsRecordedPlace) {
  ASSERT_EQ(manager->breakObjs.size(), 3u);
  for (const auto& piece : manager->breakObjs) {
    EXPECT_FALSE(piece->gameObject()->activeSelf());
    EXPECT_EQ(piece->rigid.get(), piece->GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(piece->rigid->isKinematic());
  }
  // The third piece was placed at x 2 under a parent at the origin, so its recorded local position
  // is the same as its world one. The reset later puts it back there.
  EXPECT_EQ(manager->breakObjs[2]->defaultLocalPosition, (Vector3{2.0f, 0.5f, 0.0f}));
  EXPECT_TRUE(LookShown());
}

TEST_F(BreakManagerTest, PiecesFlyOffOnePerFrameAndASecondBreakWaitsUntilTheyAreBack) {
  manager->Break();
  EXPECT_FALSE(LookShown());
  // The first piece goes inside Break itself, and the other two take one frame each: the count
  // runs 1, 2, 3 over two steps.
  EXPECT_EQ(Breaking(), 1) << "the first piece at once";
  Step();
  EXPECT_EQ(Breaking(), 2);
  Step();
  EXPECT_EQ(Breaking(), 3);
  Step(10);
  for (const auto& piece : manager->breakObjs) {
    EXPECT_TRUE(piece->gameObject()->activeSelf());
    EXPECT_FALSE(piece->rigid->isKinematic());
    EXPECT_FLOAT_EQ(piece->rigid->mass(), manager->rigidbodyMass);
    EXPECT_GT(piece->rigid->velocity().magnitude(), 0.1f) << piece->gameObject()->name();
  }
  // An accepted Break hides the look, as the first one did. Showing it by hand beforehand makes a
  // refusal visible, since a refused call leaves it shown.
  manager->hideVitural->SetActive(true);
  manager->Break();  // refused while the pieces are breaking: the look is left as it is
  EXPECT_TRUE(LookShown());
  // The look is hidden again so that the later check can tell whether the automatic reset brings
  // it back. It does not; only enabling the manager does.
  manager->hideVitural->SetActive(false);

  // autoHide is in seconds, so it is turned into frames at 60 a second, with ten more as a margin.
  Step(static_cast<int>(manager->autoHide * 60.0f) + 10);
  EXPECT_EQ(Breaking(), 0);
  for (const auto& piece : manager->breakObjs) {
    EXPECT_FALSE(piece->gameObject()->activeSelf());
    EXPECT_EQ(piece->transform()->localPosition(), piece->defaultLocalPosition);
  }
  EXPECT_FALSE(LookShown()) << "gone until the manager is enabled again";

  manager->Break();
  Step(5);
  EXPECT_EQ(Breaking(), 3) << "a new break once they are back";
  EXPECT_FALSE(LookShown());
  manager->set_enabled(false);
  // Enabling restores the look and clears the breaking flags at once, with no frame in between,
  // even though a break was under way.
  manager->set_enabled(true);
  EXPECT_TRUE(LookShown());
  EXPECT_EQ(Breaking(), 0);
}

// The group's pieces are tested without a car: ActiveRigid stands in for the wake-up volume, and
// collisions are passed to the pieces by hand.
class DormantGroupTest : public EngineTest {};

TEST_F(DormantGroupTest, PiecesGetBodiesAtTheFirstWakeUpAndTheGroupStaysPhysicalOnceEveryPieceIsHit) {
  GameObject* go = Solid("Fence Volume", {0, 0, 0});
  go->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
  for (int i = 0; i < 3; ++i) Solid("Post " + std::to_string(i), {static_cast<float>(i), 0, 0}, go->transform());
  auto* group = go->AddComponent<TriggerActiveMultiRigid>();
  group->Setup();
  // The empty slot is added after Setup has collected the three posts, giving four targets. The
  // lists run side by side, so the slot keeps its place in rigidbodies as an empty entry at index
  // 3.
  group->targets.emplace_back();  // an empty slot is skipped
  ASSERT_EQ(group->targets.size(), 4u);
  EXPECT_FALSE(go->transform()->Find("Post 0")->GetComponent<engine::Rigidbody>()) << "no body while dormant";

  group->ActiveRigid(true);
  ASSERT_EQ(group->rigidbodies.size(), 4u);
  EXPECT_FALSE(group->rigidbodies[3]);
  for (int i = 0; i < 3; ++i) {
    TriggerActiveMultiItem* item = group->rigidbodies[static_cast<std::size_t>(i)].get();
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->isKinematic());
    EXPECT_TRUE(item->detectCollisions());
    EXPECT_FALSE(item->useGravity()) << "until it is hit";
    EXPECT_FLOAT_EQ(item->mass(), group->mass);
  }
  group->ActiveRigid(false);
  // Going dormant keeps the body but makes it kinematic and stops its collisions, so the next
  // wake-up can reuse it.
  EXPECT_TRUE(group->rigidbodies[0]->isKinematic());
  EXPECT_FALSE(group->rigidbodies[0]->detectCollisions());

  group->ActiveRigid(true);
  // A default collision has zero relative velocity, which is what separates a resting contact from
  // the hit of speed 3 below.
  const engine::Collision resting{};  // the ground or a neighbour it woke up against
  group->rigidbodies[0]->OnCollisionEnter(resting);
  EXPECT_FALSE(group->rigidbodies[0]->isImpacted) << "a resting contact is no hit";
  engine::Collision hit{};
  hit.relativeVelocity = {0, 0, -3};
  group->rigidbodies[0]->OnCollisionEnter(hit);
  // The second hit on the same piece leaves the count at 1. Without that rule, one piece struck
  // repeatedly could stand for the whole group.
  group->rigidbodies[0]->OnCollisionEnter(hit);  // one hit per piece
  EXPECT_TRUE(group->rigidbodies[0]->useGravity());
  EXPECT_EQ(group->itemImpactCount, 1);
  group->rigidbodies[1]->OnCollisionEnter(hit);
  group->rigidbodies[2]->OnCollisionEnter(hit);
  // All three real pieces are hit, but there are four slots. A count of 3 does not reach 4, so the
  // group is not marked as impacted.
  EXPECT_EQ(group->itemImpactCount, 3);
  EXPECT_FALSE(group->isImpacted) << "the empty slot counts among the slots";
}

class ObjectSpawnerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    prefab = engine::Resources::RegisterPrefab("Props/Crate", [](engine::Transform* parent) {
      return GameObject::Create("Crate", parent);
    });
  }
  ObjectSpawner* Spawner(ObjectSpawner::SpawnMode mode) {
    GameObject* go = GameObject::Create("Spawner");
    // The object is inactive while the component is added and filled in, so the spawner first sees
    // itself enabled with its mode, prefab and flag already set.
    go->SetActive(false);
    go->transform()->set_position({4, 0, 2});
    auto* spawner = go->AddComponent<ObjectSpawner>();
    spawner->mode = mode;
    spawner->spawnObject = prefab;
    spawner->activeOnEnable = true;
    return spawner;
  }
  // Copies are made as children of the spawner, so the child count is the number in being.
  static int Copies(const ObjectSpawner& spawner) { return static_cast<int>(spawner.transform()->childCount()); }

  const engine::Prefab* prefab = nullptr;
};

TEST_F(ObjectSpawnerTest, LoopModeMakesACopyEverySecondAndEachLivesItsSecond) {
  ObjectSpawner* spawner = Spawner(ObjectSpawner::SpawnMode::Loop);
  spawner->gameObject()->SetActive(true);
  ASSERT_TRUE(spawner->current());
  EXPECT_EQ(spawner->current()->transform()->position(), (Vector3{4, 0, 2}));
  std::vector<int> made;  // the number of copies in being at each half second
  for (int i = 0; i < 6; ++i) {
    Step(30);
    made.push_back(Copies(*spawner));
  }
  // Copies live as long as the interval between them, so an old one and its successor may overlap
  // briefly, but a third would mean that old copies are not removed.
  for (int copies : made) EXPECT_LE(copies, 2);
  // The instance ID is kept instead of the pointer, since a new copy could be given the address of
  // a destroyed one.
  const std::int64_t last = spawner->current()->GetInstanceID();
  Step(60);
  EXPECT_NE(spawner->current()->GetInstanceID(), last) << "a new copy each second";
  spawner->gameObject()->SetActive(false);
  // This is 2.5 seconds, longer than a copy's life. The copies have to expire although their
  // parent is inactive.
  Step(150);
  EXPECT_EQ(Copies(*spawner), 0) << "stopped, and the last copies have lived their second";
}

TEST_F(ObjectSpawnerTest, KeepAliveReplacesAGoneCopyWithinACheckAndThenWaitsItsDelay) {
  ObjectSpawner* spawner = Spawner(ObjectSpawner::SpawnMode::KeepAlive);
  spawner->delayAliveSpawn = 1.0f;
  spawner->gameObject()->SetActive(true);
  GameObject* first = spawner->current();
  ASSERT_TRUE(first);
  Step(120);
  EXPECT_EQ(spawner->current(), first) << "never destroyed by the spawner";
  engine::Destroy(first);
  int frames = 0;
  // A destroyed copy may still be reported until a frame has run, so the loop waits for a copy
  // that is both present and different from the first.
  while (!spawner->current() || spawner->current() == first) {
    Step();
    ASSERT_LT(++frames, 60);
  }
  // A check every 0.3 s is 18 frames at 60 a second, and one more allows for the frame in which
  // the copy goes.
  EXPECT_LE(frames, 19) << "within one 0.3 s check";
  GameObject* second = spawner->current();
  engine::Destroy(second);
  // The next check comes 1.0 + 0.3 s after the replacement, or 78 frames. It has not happened
  // after 60 frames and has after 90.
  Step(60);  // the delay after a replacement: no check yet
  EXPECT_FALSE(spawner->current());
  Step(30);
  EXPECT_TRUE(spawner->current()) << "replaced at the check after delayAliveSpawn + 0.3 s";
}

TEST_F(ObjectSpawnerTest, ANegativeLoopDelaySpawnsNothing) {
  ObjectSpawner* spawner = Spawner(ObjectSpawner::SpawnMode::Loop);
  // Spawning on enable is switched off, so the explicit SpawnLoop call is the one possible source
  // of copies.
  spawner->activeOnEnable = false;
  spawner->gameObject()->SetActive(true);
  spawner->SpawnLoop(-1.0f, 1.0f);
  Step(60);
  EXPECT_EQ(Copies(*spawner), 0);
}

// The lift's trigger volume covers z -2 to 2 around its centre, and the rider is a kinematic body
// moved by hand. Whether the whole rider fits in that volume decides if the lift heads for its end
// or its start.
class PlatformMoveRigTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start = GameObject::Create("Start")->transform();
    end = GameObject::Create("End")->transform();
    end->set_position({0, 0, 10});
    GameObject* go = GameObject::Create("Lift");
    auto* bound = go->AddComponent<engine::BoxCollider>();
    bound->set_center({0, 1.5f, 0});
    bound->set_size({4, 3, 4});
    bound->set_isTrigger(true);
    go->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    lift = go->AddComponent<PlatformMoveRig>();
    lift->startPosition = start;
    lift->endPosition = end;
    lift->moveTimeScale = 0.2f;
    rider = Solid("Rider", {0, 0.5f, 0});
    rider->set_tag("Player");
    rider->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
  }
  float LiftZ() const { return lift->transform()->position().z; }
  // Frames with the rider standing `along` metres ahead of the lift's centre, riding with it.
  int Ride(float along, int frames, float until = NAN) {
    for (int i = 0; i < frames; ++i) {
      rider->transform()->set_position(lift->transform()->position() + Vector3{0, 0.5f, along});
      Step();
      // The default NAN makes this comparison false, so the ride lasts for all its frames. With a
      // real target the index of the arrival frame is returned, and a result below the frame count
      // means the lift got there.
      if (std::fabs(LiftZ() - until) < 0.05f) return i;
    }
    return frames;
  }

  engine::Transform* start = nullptr;
  engine::Transform* end = nullptr;
  PlatformMoveRig* lift = nullptr;
  GameObject* rider = nullptr;
};

TEST_F(PlatformMoveRigTest, ARiderWhollyInsideTakesTheLiftToItsEndAndOneHalfOutSendsItBack) {
  EXPECT_EQ(lift->boundCollider.get(), lift->GetComponent<engine::BoxCollider>()) << "its own box by default";
  // An offset of 2 puts the rider's centre exactly on the volume's edge, so half of it is outside.
  Ride(2.0f, 30);  // over the volume's edge
  EXPECT_FLOAT_EQ(LiftZ(), 0.0f) << "a rider only partly inside keeps it at the start";

  EXPECT_LT(Ride(0.0f, 600, 10.0f), 600) << "to the end while wholly inside";
  // The body's own position is checked beside the transform, so moving one without the other would
  // fail.
  EXPECT_NEAR(lift->GetComponent<engine::Rigidbody>()->position().z, 10.0f, 0.05f) << "moved as a body";

  EXPECT_LT(Ride(2.0f, 600, 0.0f), 600) << "back to the start once half out";
  // The rider stays the same object in the same place and only its tag changes, so the tag is what
  // keeps the lift at the start.
  rider->set_tag("Untagged");
  Ride(0.0f, 60);
  EXPECT_NEAR(LiftZ(), 0.0f, 0.05f) << "a rider of another tag wholly inside sends it nowhere";
}

}  // namespace
}  // namespace tarmac::test
