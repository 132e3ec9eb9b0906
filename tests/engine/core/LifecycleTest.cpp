// Lifecycle order of behaviours: creation, activation, enabling, destruction and scene unloads.
#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "tests/engine/core/Probe.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;

// Declared ahead because the two types need each other: the case holds a function taking the
// fixture, and the fixture derives from an interface templated on the case.
class LifecycleOrder;

// One row of the table: a script that acts on the fixture and the exact list of calls and marks it
// must leave behind. The whole list is compared, so an extra, missing or reordered callback fails
// the row.
struct LifecycleCase {
  const char* name;
  // A plain function pointer, so the scripts are lambdas without captures and reach everything
  // through the fixture argument.
  void (*run)(LifecycleOrder&);
  Calls expected;
  // GoogleTest finds this by argument-dependent lookup and prints the row's name in its output in
  // place of the raw bytes of the struct.
  friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
};

// The scripts are not members, so the helpers and the call list, which is protected in ProbeTest,
// are made public here.
class LifecycleOrder : public ProbeTest, public ::testing::WithParamInterface<LifecycleCase> {
 public:
  // Adds a probe that writes to the shared list under the given id. A hook's key must equal the
  // callback's name exactly, since the probe looks it up by that string and does nothing when it
  // finds no match.
  Probe* Add(GameObject* go, std::string id, Probe::Hooks hooks = {}) {
    return go->AddComponent<Probe>(&calls, std::move(id), std::move(hooks));
  }
  // The leading bar keeps marks apart from the probes' "Callback:id" entries. A mark shows whether
  // a callback ran inside the call before it or only in a later frame.
  void Mark(const std::string& what) { calls.push_back("|" + what); }
  void Frame() {
    Step();
    Mark("frame");
  }
  engine::Runtime& rt() { return *runtime; }
  using ProbeTest::calls;
};

const LifecycleCase kLifecycleCases[] = {
    {"CreateInactiveThenActivate",
     [](LifecycleOrder& t) {
       GameObject* go = GameObject::Create("Obj");
       go->SetActive(false);
       // Adding to an inactive object calls nothing, not even Awake, so the first entry of the
       // expected list is the frame mark.
       t.Add(go, "A");
       t.Add(go, "B");
       t.Frame();
       // Awake and OnEnable run inside this call, as a pair for each component in the order they
       // were added. Start and the first Update wait for the next frame, after the "|active" mark.
       go->SetActive(true);
       t.Mark("active");
       t.Frame();
     },
     {"|frame", "Awake:A", "OnEnable:A", "Awake:B", "OnEnable:B", "|active", "Start:A", "Start:B", "Update:A",
      "Update:B", "|frame"}},
    {"ChildOfInactiveParent",
     [](LifecycleOrder& t) {
       GameObject* parent = GameObject::Create("Parent");
       parent->SetActive(false);
       // The child itself is never switched off; its parent's state alone holds back Awake until
       // the parent is activated.
       t.Add(GameObject::Create("Child", parent->transform()), "C");
       t.Frame();
       parent->SetActive(true);
       t.Mark("active");
       t.Frame();
     },
     {"|frame", "Awake:C", "OnEnable:C", "|active", "Start:C", "Update:C", "|frame"}},
    {"DisableParentReachesChildren",
     [](LifecycleOrder& t) {
       GameObject* parent = GameObject::Create("Parent");
       t.Add(parent, "P");
       t.Add(GameObject::Create("Child", parent->transform()), "C");
       t.Frame();
       // OnDisable reaches the child within this call, and the frame that follows has no Update.
       // Switching back on brings OnEnable again, but neither Awake nor Start, which each run once
       // in a component's life.
       parent->SetActive(false);
       t.Mark("off");
       t.Frame();
       parent->SetActive(true);
       t.Mark("on");
       t.Frame();
     },
     {"Awake:P", "OnEnable:P", "Awake:C", "OnEnable:C", "Start:P", "Start:C", "Update:P", "Update:C", "|frame",
      "OnDisable:P", "OnDisable:C", "|off", "|frame", "OnEnable:P", "OnEnable:C", "|on", "Update:P", "Update:C",
      "|frame"}},
    {"StartWaitsForEnable",
     [](LifecycleOrder& t) {
       GameObject* go = GameObject::Create("Obj");
       go->SetActive(false);
       // Awake depends on the object being active and OnEnable on the component being enabled as
       // well, so activating the object gives "Awake:A" alone. Start is held back until the
       // component is enabled.
       t.Add(go, "A")->set_enabled(false);
       go->SetActive(true);
       t.Frame();
       go->GetComponent<Probe>()->set_enabled(true);
       t.Mark("enabled");
       t.Frame();
     },
     {"Awake:A", "|frame", "OnEnable:A", "|enabled", "Start:A", "Update:A", "|frame"}},
    {"DestroyInAwake",
     [](LifecycleOrder& t) {
       // The hook runs inside AddComponent. Because the destroy is deferred, OnEnable still
       // follows and the object lives until the frame ends, but as it was doomed before its first
       // Start, neither Start nor Update is called.
       t.Add(GameObject::Create("Obj"), "A", {{"Awake", [](Probe& p) { engine::Destroy(p.gameObject()); }}});
       t.Mark("added");
       t.Frame();
       t.Frame();
     },
     {"Awake:A", "OnEnable:A", "|added", "OnDisable:A", "OnDestroy:A", "|frame", "|frame"}},
    {"DestroyThisInAwake",
     [](LifecycleOrder& t) {
       // Here only the component is destroyed, not its object, yet the callbacks come in the same
       // order as when the whole object goes.
       t.Add(GameObject::Create("Obj"), "A", {{"Awake", [](Probe& p) { engine::Destroy(&p); }}});
       t.Frame();
     },
     {"Awake:A", "OnEnable:A", "OnDisable:A", "OnDestroy:A", "|frame"}},
    {"DestroyTwice",
     [](LifecycleOrder& t) {
       GameObject* a = GameObject::Create("A");
       Probe* pa = t.Add(a, "A");
       t.Frame();
       engine::Destroy(a);
       // The component is already due to go with its object, and the object is then destroyed once
       // more. Repeated requests in one frame must still give a single OnDisable and OnDestroy.
       engine::Destroy(pa);
       engine::Destroy(a);
       t.Frame();
       GameObject* b = GameObject::Create("B");
       t.Add(b, "B");
       engine::DestroyImmediate(b);
       engine::DestroyImmediate(b);
       t.Mark("immediate");
       t.Frame();
     },
     // A deferred destroy leaves the object alive, and updating, until the end of the frame.
     {"Awake:A", "OnEnable:A", "Start:A", "Update:A", "|frame", "Update:A", "OnDisable:A", "OnDestroy:A", "|frame",
      "Awake:B", "OnEnable:B", "OnDisable:B", "OnDestroy:B", "|immediate", "|frame"}},
    {"DestroyedLaterInSameFrameStillUpdates",
     [](LifecycleOrder& t) {
       GameObject* b = GameObject::Create("B");
       GameObject* a = GameObject::Create("A");
       // The hook below fires on the second frame too, when A no longer exists. The Ref then
       // yields null, where a captured raw pointer would dangle.
       engine::Ref<GameObject> target(a);
       // B was created first, so its Update runs before A's. A is already marked for destruction
       // when its turn comes, and still gets Start and Update in that frame.
       t.Add(b, "B", {{"Update", [target](Probe&) { engine::Destroy(target.get()); }}});
       t.Add(a, "A");
       t.Frame();
       t.Frame();
     },
     {"Awake:B", "OnEnable:B", "Awake:A", "OnEnable:A", "Start:B", "Start:A", "Update:B", "Update:A", "OnDisable:A",
      "OnDestroy:A", "|frame", "Update:B", "|frame"}},
    {"DestroyImmediateInOwnUpdate",
     [](LifecycleOrder& t) {
       // The object goes while its own Update is on the stack: OnDisable and OnDestroy run nested
       // inside the hook, and the walk over behaviours has to carry on without it.
       t.Add(GameObject::Create("Obj"), "A", {{"Update", [](Probe& p) { engine::DestroyImmediate(p.gameObject()); }}});
       t.Frame();
       t.Frame();
     },
     {"Awake:A", "OnEnable:A", "Start:A", "Update:A", "OnDisable:A", "OnDestroy:A", "|frame", "|frame"}},
    {"UnloadOwnSceneInUpdate",
     [](LifecycleOrder& t) {
       // The scene is unloaded from within a callback of one of its own objects, so the runtime
       // must get through the rest of the frame after the scene's contents have gone.
       t.Add(GameObject::Create("Obj"), "A",
             {{"Update", [&t](Probe& p) { t.rt().UnloadScene(p.gameObject()->scene()); }}});
       t.Frame();
       t.Frame();
     },
     {"Awake:A", "OnEnable:A", "Start:A", "Update:A", "OnDisable:A", "OnDestroy:A", "|frame", "|frame"}},
    {"SiblingDestroyedInOnDestroy",
     [](LifecycleOrder& t) {
       GameObject* go = GameObject::Create("Obj");
       // The last probe is B, whose OnDestroy is still to come. OnDisable has run for both
       // components before the first OnDestroy, so the nested destroy of B must not give it a
       // second OnDisable or OnDestroy.
       t.Add(go, "A", {{"OnDestroy", [](Probe& p) { engine::DestroyImmediate(p.GetComponents<Probe>().back()); }}});
       t.Add(go, "B");
       engine::DestroyImmediate(go);
       t.Frame();
     },
     {"Awake:A", "OnEnable:A", "Awake:B", "OnEnable:B", "OnDisable:A", "OnDisable:B", "OnDestroy:A", "OnDestroy:B",
      "|frame"}},
    {"ComponentAddedInOnDestroy",
     [](LifecycleOrder& t) {
       GameObject* go = GameObject::Create("Obj");
       Calls* calls = &t.calls;
       // Nothing is recorded for "Late": a component added to an object that is being destroyed
       // never gets Awake, nor any callback in the two frames after.
       t.Add(go, "A", {{"OnDestroy", [calls](Probe& p) { p.gameObject()->AddComponent<Probe>(calls, "Late"); }}});
       engine::DestroyImmediate(go);
       t.Frame();
       t.Frame();
     },
     {"Awake:A", "OnEnable:A", "OnDisable:A", "OnDestroy:A", "|frame", "|frame"}},
    {"ParentDestroyedInChildOnDestroy",
     [](LifecycleOrder& t) {
       GameObject* parent = GameObject::Create("Parent");
       t.Add(parent, "P");
       GameObject* child = GameObject::Create("Child", parent->transform());
       // Destroying the parent from here leads back to the child whose destruction is under way.
       // P's OnDisable and OnDestroy run nested inside C1's OnDestroy, and C2 is then finished by
       // the outer call, once and not twice.
       t.Add(child, "C1", {{"OnDestroy", [parent](Probe&) { engine::DestroyImmediate(parent); }}});
       t.Add(child, "C2");
       engine::DestroyImmediate(child);
       t.Frame();
     },
     {"Awake:P", "OnEnable:P", "Awake:C1", "OnEnable:C1", "Awake:C2", "OnEnable:C2", "OnDisable:C1", "OnDisable:C2",
      "OnDestroy:C1", "OnDisable:P", "OnDestroy:P", "OnDestroy:C2", "|frame"}},
    {"DontDestroyOnLoadSurvivesUnload",
     [](LifecycleOrder& t) {
       engine::Scene* level = t.rt().CreateScene("Level", 1);
       // New objects go into the active scene, so this has to come before they are created for the
       // unload to concern them.
       t.rt().SetActiveScene(level);
       GameObject* kept = GameObject::Create("Kept");
       t.Add(kept, "K");
       t.Add(GameObject::Create("Child", kept->transform()), "KC");
       t.Add(GameObject::Create("Gone"), "G");
       // Only the root is named, but its child is kept with it. G stays in the level, and its
       // OnDisable and OnDestroy run inside UnloadScene, before the "|unloaded" mark and without a
       // Start.
       engine::DontDestroyOnLoad(kept);
       t.rt().UnloadScene(level);
       t.Mark("unloaded");
       t.Frame();
     },
     {"Awake:K", "OnEnable:K", "Awake:KC", "OnEnable:KC", "Awake:G", "OnEnable:G", "OnDisable:G", "OnDestroy:G",
      "|unloaded", "Start:K", "Start:KC", "Update:K", "Update:KC", "|frame"}},
    // Switching an object on walks its components, then its children, while their callbacks switch
    // another object on (a nested walk) and destroy or switch off what the walk has yet to reach.
    {"ActivationWalkSurvivesChangesFromItsCallbacks",
     [](LifecycleOrder& t) {
       GameObject* other = GameObject::Create("Other");
       other->SetActive(false);
       t.Add(other, "O1");
       t.Add(other, "O2");
       t.Add(GameObject::Create("OtherChild", other->transform()), "OC");
       GameObject* go = GameObject::Create("Obj");
       go->SetActive(false);
       t.Add(go, "A", {{"OnEnable", [other = engine::Ref<GameObject>(other)](Probe& p) {
                          // The last probe is C, so it is gone before the walk gets to it. The
                          // nested activation then completes O1, O2 and OC before the outer walk
                          // goes on to B.
                          engine::DestroyImmediate(p.GetComponents<Probe>().back());
                          if (other) other->SetActive(true);
                        }}});
       t.Add(go, "B");
       t.Add(go, "C");
       GameObject* x = GameObject::Create("X", go->transform());
       t.Add(x, "X", {{"OnEnable", [](Probe& p) {
                         engine::Transform* parent = p.transform()->parent();
                         // X is the first child, so Y and Z are both still ahead of the walk: one
                         // is destroyed and the other switched off before its turn.
                         if (engine::Transform* y = parent->Find("Y")) engine::DestroyImmediate(y->gameObject());
                         parent->Find("Z")->gameObject()->SetActive(false);
                       }}});
       t.Add(GameObject::Create("Y", go->transform()), "Y");
       t.Add(GameObject::Create("Z", go->transform()), "Z");
       go->SetActive(true);
       t.Mark("on");
     },
     // C, Y and Z are never switched on, so they have nothing to undo when they go.
     {"Awake:A", "OnEnable:A", "Awake:O1", "OnEnable:O1", "Awake:O2", "OnEnable:O2", "Awake:OC", "OnEnable:OC",
      "Awake:B", "OnEnable:B", "Awake:X", "OnEnable:X", "|on"}},
    // The same for switching off: a callback switches another object off and destroys a sibling
    // component and a sibling child that the walk has not reached yet.
    {"DeactivationWalkSurvivesChangesFromItsCallbacks",
     [](LifecycleOrder& t) {
       GameObject* other = GameObject::Create("Other");
       t.Add(other, "O1");
       t.Add(GameObject::Create("OtherChild", other->transform()), "OC");
       GameObject* go = GameObject::Create("Obj");
       t.Add(go, "A", {{"OnDisable", [other = engine::Ref<GameObject>(other)](Probe& p) {
                          for (Probe* probe : p.GetComponents<Probe>())
                            if (probe->id() == "B") engine::DestroyImmediate(probe);
                          // This hook runs again when A is torn down at the end of the test; the
                          // Ref covers the case that the other object has gone by then.
                          if (other) other->SetActive(false);
                        }}});
       t.Add(go, "B");
       t.Add(go, "C");
       GameObject* x = GameObject::Create("X", go->transform());
       t.Add(x, "X", {{"OnDisable", [](Probe& p) {
                         if (engine::Transform* y = p.transform()->parent()->Find("Y"))
                           engine::DestroyImmediate(y->gameObject());
                       }}});
       t.Add(GameObject::Create("Y", go->transform()), "Y");
       t.Mark("built");
       go->SetActive(false);
       t.Mark("off");
       // Only the survivors A, C and X answer. The other object was switched off on its own
       // account and stays off.
       go->SetActive(true);
       t.Mark("on");
     },
     {"Awake:O1", "OnEnable:O1", "Awake:OC", "OnEnable:OC", "Awake:A", "OnEnable:A", "Awake:B", "OnEnable:B",
      "Awake:C", "OnEnable:C", "Awake:X", "OnEnable:X", "Awake:Y", "OnEnable:Y", "|built", "OnDisable:A",
      "OnDisable:B", "OnDestroy:B", "OnDisable:O1", "OnDisable:OC", "OnDisable:C", "OnDisable:X", "OnDisable:Y",
      "OnDestroy:Y", "|off", "OnEnable:A", "OnEnable:C", "OnEnable:X", "|on"}},
};

TEST_P(LifecycleOrder, Calls) {
  GetParam().run(*this);
  EXPECT_EQ(calls, GetParam().expected);
  // The engine logs an exception from a callback and goes on, so one thrown inside a hook would
  // not fail the test by itself; the log has to be checked too.
  EXPECT_TRUE(log->messages(engine::LogType::Exception).empty());
}

// Puts the row's name into the test's name in place of an index. GoogleTest needs these names to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Core, LifecycleOrder, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& row) { return std::string(row.param.name); });

using Lifecycle = ProbeTest;

TEST_F(Lifecycle, DeferredDestroyKeepsObjectUntilEndOfFrame) {
  GameObject* target = GameObject::Create("Target");
  engine::Ref<Probe> probe(target->AddComponent<Probe>(&calls, "T"));
  engine::Ref<GameObject> ref(target);
  // Set from LateUpdate, which comes after the Update that destroys the target in the same frame.
  // At that point both Refs and a lookup by name must still find it.
  bool seenInLateUpdate = false;
  GameObject::Create("Killer")->AddComponent<Probe>(
      &calls, "K",
      Probe::Hooks{{"Update", [target](Probe&) { engine::Destroy(target); }},
                   {"LateUpdate", [&](Probe&) { seenInLateUpdate = ref && probe && GameObject::Find("Target"); }}});
  Step();
  EXPECT_TRUE(seenInLateUpdate);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  EXPECT_EQ(GameObject::Find("Target"), nullptr);
}

// Destroys only the parent, with no Step afterwards: the Refs to the child, its probe and its
// transform must all turn false within the call.
TEST_F(Lifecycle, DestroyImmediateClearsRefsAtOnce) {
  GameObject* parent = GameObject::Create("Parent");
  engine::Ref<GameObject> child(GameObject::Create("Child", parent->transform()));
  engine::Ref<Probe> probe(child->AddComponent<Probe>(&calls, "C"));
  engine::Ref<engine::Transform> childTransform(child->transform());
  engine::DestroyImmediate(parent);
  EXPECT_FALSE(child);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(childTransform);
}

TEST_F(Lifecycle, UnloadSceneClearsRefsAndKeepsPersistentObjects) {
  engine::Scene* level = runtime->CreateScene("Level", 1);
  runtime->SetActiveScene(level);
  engine::Ref<GameObject> kept(GameObject::Create("Kept"));
  engine::Ref<GameObject> gone(GameObject::Create("Gone"));
  engine::DontDestroyOnLoad(kept.get());
  runtime->UnloadScene(level);
  EXPECT_FALSE(gone);
  // Asserted and not merely expected, because the next lines dereference the Ref.
  ASSERT_TRUE(kept);
  // Surviving means changing scenes: the object now belongs to the runtime's persistent scene and
  // can still be found by name.
  EXPECT_EQ(kept->scene(), runtime->persistentScene());
  EXPECT_EQ(GameObject::Find("Kept"), kept.get());
}

// A Start that throws still counts as done: it is not tried again, and Update follows in the same
// frame. Two frames therefore log three exceptions, one from Start and two from Update, while the
// other object misses nothing.
TEST_F(Lifecycle, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
  int throwerUpdates = 0;
  GameObject::Create("Thrower")->AddComponent<Probe>(
      &calls, "T",
      Probe::Hooks{{"Start", [](Probe&) { throw std::runtime_error("start failed"); }},
                   {"Update", [&](Probe&) {
                      // Counted before the throw, or the count would stay at 0.
                      ++throwerUpdates;
                      throw std::runtime_error("update failed");
                    }}});
  GameObject::Create("Other")->AddComponent<Probe>(&calls, "O");
  Step(2);
  EXPECT_EQ(throwerUpdates, 2);
  EXPECT_EQ(calls, (Calls{"Awake:T", "OnEnable:T", "Awake:O", "OnEnable:O", "Start:T", "Start:O", "Update:T",
                          "Update:O", "Update:T", "Update:O"}));
  EXPECT_EQ(log->messages(engine::LogType::Exception),
            (std::vector<std::string>{"start failed", "update failed", "update failed"}));
}

}  // namespace
}  // namespace tarmac::test
