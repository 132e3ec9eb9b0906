// The object pool: pools of inactive copies, reuse and growth, destroyed copies, recycling and the
// live pool's lookup.
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/resources/Prefab.hpp"
#include "framework/ObjectPool.hpp"
#include "framework/ObjectPoolExtensions.hpp"
#include "framework/TransformExtend.hpp"
#include "tests/framework/FrameworkFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// Counts its lifecycle calls.
class Probe : public engine::MonoBehaviour {
 public:
  // Read together, these counters tell a reused copy from a new one: reuse adds an OnEnable and an
  // OnDisable, but no second Awake.
  int awakes = 0, enables = 0, disables = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

class ObjectPoolTest : public FrameworkTest {
 protected:
  // Every pool in these tests is looked up by the address of this template. The Probe on each copy
  // records how the pool wakes and sleeps it.
  engine::Prefab coin{[](Transform* parent) {
    GameObject* go = GameObject::Create("Coin", parent);
    go->AddComponent<Probe>();
    return go;
  }};

  // Returns a snapshot in child order, so a test can still name the copies after spawning has
  // moved them to another parent.
  static std::vector<GameObject*> Children(const Transform* t) {
    std::vector<GameObject*> out;
    for (Transform* c : TransformExtend::GetChilds(t)) out.push_back(c->gameObject());
    return out;
  }
};

TEST_F(ObjectPoolTest, InstanceIsCreatedAtTheOriginWhenNoPoolExists) {
  ObjectPool* pool = ObjectPool::instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject()->name(), "ObjectPool");
  EXPECT_EQ(pool->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(pool->transform()->localScale(), Vector3::one());
  // The second call finds the pool the first one made and does not build another.
  EXPECT_EQ(ObjectPool::instance(), pool);
}

TEST_F(ObjectPoolTest, InstanceFindsAPoolAlreadyInTheScene) {
  ObjectPool* placed = GameObject::Create("Pools")->AddComponent<ObjectPool>();
  // A second pool takes over and goes away, leaving the first one forgotten.
  engine::DestroyImmediate(GameObject::Create("Other")->AddComponent<ObjectPool>()->gameObject());
  // The remembered pool has been destroyed, so instance() finds the placed one in the scene. The
  // next check shows that no default object was made beside it.
  EXPECT_EQ(ObjectPool::instance(), placed);
  EXPECT_EQ(GameObject::Find("ObjectPool"), nullptr);
}

TEST_F(ObjectPoolTest, CreatePoolBuildsInactiveCopiesUnderThePoolOnce) {
  ObjectPool::CreatePool(&coin, 3);
  ObjectPool::CreatePool(&coin, 5);  // the template already has a pool
  const auto copies = Children(ObjectPool::instance()->transform());
  ASSERT_EQ(copies.size(), 3u);
  for (GameObject* copy : copies) {
    EXPECT_FALSE(copy->activeSelf());
    // Waiting copies must not become active even briefly while they are built, or Awake would run
    // long before the first spawn.
    EXPECT_EQ(copy->GetComponent<Probe>()->awakes, 0) << "a waiting copy has not woken";
  }
  // The second CreatePool call neither grows nor replaces the pool: 3, not 5 or 8.
  EXPECT_EQ(ObjectPool::CountPooled(&coin), 3);
}

TEST_F(ObjectPoolTest, SpawnTakesTheOldestCopyThenGrows) {
  ObjectPool::CreatePool(&coin, 2);
  // Taken before spawning, because a spawned copy leaves the pool's children.
  const auto waiting = Children(ObjectPool::instance()->transform());
  Transform* anchor = GameObject::Create("Anchor")->transform();

  GameObject* a = ObjectPool::Spawn(&coin, anchor, Vector3(1, 2, 3), Quaternion::Euler({0, 90, 0}));
  GameObject* b = ObjectPool::Spawn(&coin, anchor);
  // The third request exceeds the two waiting copies, so a new one is built. It counts as spawned
  // like the others, which gives 0 pooled and 3 spawned.
  GameObject* c = ObjectPool::Spawn(&coin, anchor);

  EXPECT_EQ(a, waiting[0]);
  EXPECT_EQ(b, waiting[1]);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(ObjectPool::CountPooled(&coin), 0);
  EXPECT_EQ(ObjectPool::CountSpawned(&coin), 3);
  EXPECT_EQ(a->transform()->parent(), anchor);
  // The position passed to Spawn is local to the given parent.
  EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(a->transform()->localEulerAngles().y, 90.0f, 1e-3f);
  for (GameObject* go : {a, b, c}) {
    EXPECT_TRUE(go->activeInHierarchy());
    // Pooled copies wake on their first spawn, so they match the newly built one at exactly one
    // Awake.
    EXPECT_EQ(go->GetComponent<Probe>()->awakes, 1);
  }
}

TEST_F(ObjectPoolTest, RecycledCopyIsReusedWithAFreshPose) {
  ObjectPool::CreatePool(&coin, 1);
  Transform* anchor = GameObject::Create("Anchor")->transform();
  GameObject* first = ObjectPool::Spawn(&coin, anchor, Vector3(5, 0, 0));
  // Changed on purpose: the copy must come back with scale one, so Spawn or Recycle has to reset
  // it.
  first->transform()->set_localScale(Vector3(2, 2, 2));

  ObjectPoolExtensions::Recycle(first);
  EXPECT_FALSE(first->activeSelf());
  // A recycled copy returns under the pool, out of reach of whatever later happens to its former
  // parent.
  EXPECT_EQ(first->transform()->parent(), ObjectPool::instance()->transform());
  EXPECT_EQ(ObjectPool::CountPooled(&coin), 1);
  EXPECT_EQ(ObjectPool::CountSpawned(&coin), 0);

  GameObject* again = ObjectPoolExtensions::Spawn(&coin, Vector3(0, 7, 0), Quaternion::identity());
  EXPECT_EQ(again, first);
  // Without a parent argument the copy goes to the scene root and does not stay under the pool.
  EXPECT_EQ(again->transform()->parent(), nullptr);
  EXPECT_EQ(again->transform()->localPosition(), Vector3(0, 7, 0));
  EXPECT_EQ(again->transform()->localScale(), Vector3::one());
  const Probe* probe = again->GetComponent<Probe>();
  EXPECT_EQ(probe->awakes, 1);
  // Two spawns give two enables and the recycle between them one disable, while Awake is not
  // repeated.
  EXPECT_EQ(probe->enables, 2);
  EXPECT_EQ(probe->disables, 1);
}

TEST_F(ObjectPoolTest, SpawnDropsDestroyedCopiesAndBuildsAFreshOne) {
  ObjectPool::CreatePool(&coin, 2);
  const auto waiting = Children(ObjectPool::instance()->transform());
  // Destroys the copies behind the pool's back. Destroy takes effect during the Step below, and
  // the pool still lists both until a spawn comes across them.
  for (GameObject* go : waiting) engine::Destroy(go);
  Step();

  GameObject* fresh = ObjectPool::Spawn(&coin);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
  EXPECT_EQ(ObjectPool::CountPooled(&coin), 0) << "the destroyed copies left the list";
  EXPECT_EQ(ObjectPool::CountSpawned(&coin), 1);
}

TEST_F(ObjectPoolTest, RecyclingWhatThePoolNeverHandedOutDestroysIt) {
  const Ref<GameObject> loose = GameObject::Create("Loose");
  const Ref<GameObject> unpooled = ObjectPool::Spawn(&coin);  // no pool for the template: a plain copy
  ASSERT_TRUE(unpooled);
  // A template without a pool still yields a copy, but an untracked one, which is why recycling it
  // later destroys it.
  EXPECT_EQ(ObjectPool::CountSpawned(&coin), 0);

  ObjectPool::Recycle(loose.get());
  ObjectPool::Recycle(unpooled->transform());  // the typed form
  // Destruction is deferred, so both Refs are checked after a frame.
  Step();
  EXPECT_FALSE(loose);
  EXPECT_FALSE(unpooled);
}

TEST_F(ObjectPoolTest, ClearChildReturnsChildrenLastFirst) {
  // A size of 0 builds no copies but registers the template. Without it the spawned copies would
  // be untracked, and ClearChild would destroy them instead of returning them.
  ObjectPool::CreatePool(&coin, 0);
  Transform* showroom = GameObject::Create("Showroom")->transform();
  GameObject* first = ObjectPool::Spawn(&coin, showroom);
  GameObject* second = ObjectPool::Spawn(&coin, showroom);
  const Ref<GameObject> loose = GameObject::Create("Loose", showroom);

  // Children that came from the pool are recycled, while the loose one is destroyed; the Step
  // completes that.
  EXPECT_EQ(TransformExtend::ClearChild(showroom), showroom);
  Step();
  EXPECT_EQ(showroom->childCount(), 0);
  EXPECT_FALSE(loose);
  EXPECT_EQ(ObjectPool::CountPooled(&coin), 2);
  // Returned last child first, so the second copy is the oldest waiting one.
  EXPECT_EQ(ObjectPool::Spawn(&coin), second);
  // Copies are handed out in the order they were returned: second went back before first, so first
  // is next.
  EXPECT_EQ(ObjectPool::Spawn(&coin), first);
}

struct StartupCase {
  const char* name;
  ObjectPool::StartupPoolMode mode;
  // Pooled copies expected right after activation and again after one frame.
  int afterWake, afterFirstFrame;
  friend void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }
};

class ObjectPoolStartup : public ObjectPoolTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(ObjectPoolStartup, PoolsAreMadeWhenTheModeSays) {
  const StartupCase& c = GetParam();
  GameObject* go = GameObject::Create("Pools");
  // Inactive while being set up, because the Awake mode makes its pools on activation and has to
  // find the mode and the list in place.
  go->SetActive(false);
  auto* pool = go->AddComponent<ObjectPool>();
  pool->startupPoolMode = c.mode;
  pool->startupPools = {{2, &coin}};
  go->SetActive(true);
  EXPECT_EQ(ObjectPool::CountPooled(&coin), c.afterWake);
  Step();
  EXPECT_EQ(ObjectPool::CountPooled(&coin), c.afterFirstFrame);
  // Called twice on purpose. In the Awake and Start modes the pools exist already and both calls
  // add nothing; in CallManually the first call makes the two copies and the second leaves them
  // alone.
  ObjectPool::CreateStartupPools();
  ObjectPool::CreateStartupPools();
  EXPECT_EQ(ObjectPool::CountPooled(&coin), 2) << "startup pools are made once";
}

// Awake has its 2 copies at once, Start gets them during the first frame, and CallManually stays
// at 0 until asked.
INSTANTIATE_TEST_SUITE_P(Modes, ObjectPoolStartup,
                         ::testing::Values(StartupCase{"Awake", ObjectPool::StartupPoolMode::Awake, 2, 2},
                                           StartupCase{"Start", ObjectPool::StartupPoolMode::Start, 0, 2},
                                           StartupCase{"CallManually", ObjectPool::StartupPoolMode::CallManually, 0, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tarmac::test
