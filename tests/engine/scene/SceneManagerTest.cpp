/*
 * Follows scenes through loading, activation and unloading, and checks the exact order of what
 * scripts and listeners see. The fixture registers three small scenes, each with one probe on its
 * root, and subscribes to the scene events; probes and listeners append to one shared list that
 * the tests compare as a whole. Requests made between frames take effect inside Step, so a test
 * asks first, steps, and then looks. The list has to outlive the probes, because they still write
 * to it while they are destroyed.
 */
#include "engine/scene/SceneManager.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::LoadSceneMode;
using engine::SceneHandle;
using engine::SceneManager;

// Appends "<object> <event>" to a list the test reads.
class Probe : public engine::MonoBehaviour {
 public:
  // Has to be set before the first Start, which writes through it without a check.
  std::vector<std::string>* calls = nullptr;
  bool unloadOwnSceneOnUpdate = false;
  void Start() override { calls->push_back(name() + " start"); }
  void Update() override {
    if (!unloadOwnSceneOnUpdate) return;
    // Cleared before the unload, so the request is made only once.
    unloadOwnSceneOnUpdate = false;
    // The unload runs to its end inside this call, while the component's own Update is still on
    // the stack. The next line reads name() after OnDestroy has run, so the component has to stay
    // readable until Update returns.
    SceneManager::UnloadScene(SceneHandle(gameObject()->scene()));
    calls->push_back("unload returned to " + name());
  }
  void OnDestroy() override { calls->push_back(name() + " destroy"); }
};

// Records every lifecycle and physics callback it gets.
class LifecycleProbe : public engine::MonoBehaviour {
 public:
  std::vector<std::string>* calls = nullptr;
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void FixedUpdate() override { Note("fixed"); }
  void OnTriggerEnter(engine::Collider* other) override { Note("trigger " + other->name()); }

 private:
  void Note(const std::string& what) {
    // Awake can run inside AddComponent, before the caller has assigned the list; without the
    // check that would write through null.
    if (calls) calls->push_back(name() + " " + what);
  }
};

class SceneManagerTest : public tarmac::test::EngineTest {
 protected:
  SceneManagerTest() {
    // Makes the build function for a scene with a single probed object. The name is captured as a
    // pointer, which is enough because the callers below pass string literals.
    auto root = [this](const char* name) {
      return [this, name](engine::Scene&) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<Probe>()->calls = &calls;
      };
    };
    SceneManager::buildSettings().Add(0, "Main", root("MainRoot"));
    SceneManager::buildSettings().Add(1, "Garage", root("GarageRoot"));
    // Index 2 is left free: build indices need not follow each other, and a load by index 3 still
    // finds this scene.
    SceneManager::buildSettings().Add(3, "GamePlay", root("PlayRoot"));
    SceneManager::sceneLoaded().Add(this, [this](SceneHandle s, LoadSceneMode m) {
      calls.push_back("loaded " + s.name() + (m == LoadSceneMode::Single ? " single" : " additive"));
    });
    SceneManager::sceneUnloaded().Add(this, [this](SceneHandle s) { calls.push_back("unloaded " + s.name()); });
    SceneManager::activeSceneChanged().Add(this, [this](SceneHandle from, SceneHandle to) {
      calls.push_back("active " + from.name() + " -> " + to.name());
    });
  }

  // The probes write to `calls` while the runtime destroys them.
  ~SceneManagerTest() override { runtime.reset(); }

  // Gives a test a common start: Main is the one loaded scene, and the events of getting there are
  // wiped from the list.
  void LoadMain() {
    SceneManager::LoadScene(0);
    Step();
    calls.clear();
  }

  std::vector<std::string> calls;
};

TEST_F(SceneManagerTest, FirstSingleLoadReplacesTheStartScene) {
  SceneManager::LoadScene("Main");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");  // takes effect next frame
  Step();
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
  EXPECT_EQ(SceneManager::GetSceneAt(0).buildIndex(), 0);
  // The old scene goes before the active scene changes, and the new scene's objects get Start only
  // after the loaded event, all in one frame. The handle to the unloaded scene still gives its
  // name.
  EXPECT_EQ(calls, (std::vector<std::string>{"unloaded Untitled", "active Untitled -> Main", "loaded Main single",
                                             "MainRoot start"}));
}

TEST_F(SceneManagerTest, AdditiveLoadWithHeldActivationWaitsAtNinetyPercent) {
  LoadMain();
  auto op = SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive);
  ASSERT_TRUE(op);
  op->set_allowSceneActivation(false);
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    Step();
    progress.push_back(op->progress());
    EXPECT_FALSE(op->isDone());
  }
  // Progress grows by 0.3 a frame and reaches 0.9 on the third; the last two frames show it held
  // there while activation is not allowed.
  const std::vector<float> expected{0.3f, 0.6f, 0.9f, 0.9f, 0.9f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f) << "frame " << i;
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(engine::GameObject::Find("GarageRoot"), nullptr);
  // Nothing of the scene is built while it waits, so no event or Start may have been recorded.
  EXPECT_TRUE(calls.empty());

  op->set_allowSceneActivation(true);
  Step(1, 0.1f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "Garage");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");  // an additive load keeps the active scene
  EXPECT_EQ(calls, (std::vector<std::string>{"loaded Garage additive", "GarageRoot start"}));
  // The level clock restarts in the frame that activates the scene, even for an additive load, and
  // that frame's own 0.1 s is not counted. The next step brings it to 0.1.
  EXPECT_FLOAT_EQ(engine::Time::timeSinceLevelLoad(), 0.0f);
  Step(1, 0.1f);
  EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 0.1f, 1e-6f);

  EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Garage")));
  EXPECT_EQ(calls.back(), "active Main -> Garage");
}

TEST_F(SceneManagerTest, SingleLoadKeepsDontDestroyOnLoadObjects) {
  LoadMain();
  auto* keeper = engine::GameObject::Create("keeper");
  auto* child = engine::GameObject::Create("child", keeper->transform());
  engine::DontDestroyOnLoad(keeper);
  // These references turn false once their object is destroyed, which a raw pointer couldn't show.
  engine::Ref<engine::GameObject> local(engine::GameObject::Find("MainRoot")), kept(keeper), keptChild(child);

  auto op = SceneManager::LoadSceneAsync(3);
  ASSERT_TRUE(op);
  while (!op->isDone()) Step();
  EXPECT_FALSE(local);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(keptChild);
  EXPECT_EQ(engine::GameObject::Find("keeper"), keeper);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay");
  // The keeper and its child carry no probe, so the only destroy entry is that of Main's own root,
  // and it comes before the unloaded event.
  EXPECT_EQ(calls, (std::vector<std::string>{"MainRoot destroy", "unloaded Main", "active Main -> GamePlay",
                                             "loaded GamePlay single", "PlayRoot start"}));
}

TEST_F(SceneManagerTest, DontDestroyOnLoadOnAChildWarnsAndKeepsItsRoot) {
  LoadMain();
  auto* holder = engine::GameObject::Create("holder");
  auto* child = engine::GameObject::Create("child", holder->transform());
  engine::DontDestroyOnLoad(child);
  EXPECT_TRUE(log->Contains("DontDestroyOnLoad only works for root objects: 'child' is kept with its root 'holder'"));
  EXPECT_EQ(holder->scene(), runtime->persistentScene());
  EXPECT_EQ(child->transform()->parent(), holder->transform());
  SceneManager::LoadScene(3);
  Step();
  EXPECT_EQ(engine::GameObject::Find("holder"), holder);
  EXPECT_EQ(engine::GameObject::Find("child"), child);
}

TEST_F(SceneManagerTest, LoadsCompleteInTheOrderTheyWereAskedFor) {
  LoadMain();
  auto held = SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive);
  held->set_allowSceneActivation(false);
  auto later = SceneManager::LoadSceneAsync("GamePlay", LoadSceneMode::Additive);
  SceneManager::LoadScene("GamePlay", LoadSceneMode::Additive);
  // Six frames are more than the three a load needs to reach 0.9, so what holds the later loads
  // back is their place behind the held one and not their own progress.
  Step(6);
  EXPECT_FALSE(later->isDone());
  EXPECT_FLOAT_EQ(later->progress(), 0.9f);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  held->set_allowSceneActivation(true);
  Step();
  EXPECT_TRUE(held->isDone());
  EXPECT_TRUE(later->isDone());
  // Once the first load is released, all three finish in the same frame. The loaded events come
  // first, in the order of the requests, and the Start calls follow after the last of them.
  EXPECT_EQ(calls, (std::vector<std::string>{"loaded Garage additive", "loaded GamePlay additive",
                                             "loaded GamePlay additive", "GarageRoot start", "PlayRoot start",
                                             "PlayRoot start"}));
}

// What a scene builds is awake, enabled and started before the load frame's fixed step, takes part
// in it, and meets the physics only then.
TEST_F(SceneManagerTest, ALoadedSceneStartsBeforeItsFirstFixedStepAndPhysics) {
  SceneManager::buildSettings().Add(4, "Arena", [this](engine::Scene&) {
    auto* zone = engine::GameObject::Create("Zone");
    auto* box = zone->AddComponent<engine::BoxCollider>();
    // Neither object is given a position, so the ball's box overlaps this one from the first
    // physics step on.
    box->set_size({4, 4, 4});
    box->set_isTrigger(true);
    auto* ball = engine::GameObject::Create("Ball");
    ball->SetActive(false);  // the probe is wired before it wakes
    ball->AddComponent<engine::BoxCollider>();
    ball->AddComponent<engine::Rigidbody>()->set_useGravity(false);
    ball->AddComponent<LifecycleProbe>()->calls = &calls;
    ball->SetActive(true);
  });
  LoadMain();
  SceneManager::LoadScene("Arena");
  // The frame lasts exactly one fixed step, so FixedUpdate is expected once in the list.
  Step(1, engine::Time::fixedDeltaTime());
  // Keeps the entries that begin with "Ball" and drops those of Main and the scene events; rfind
  // with position 0 tests only the start of the text.
  std::erase_if(calls, [](const std::string& c) { return c.rfind("Ball", 0) != 0; });
  EXPECT_EQ(calls, (std::vector<std::string>{"Ball awake", "Ball enable", "Ball start", "Ball fixed",
                                             "Ball trigger Zone"}));
}

TEST_F(SceneManagerTest, AsyncUnloadHappensNextFrameAndLeavesAReadableHandle) {
  LoadMain();
  SceneManager::LoadScene("Garage", LoadSceneMode::Additive);
  Step();
  const SceneHandle garage = SceneManager::GetSceneAt(1);
  calls.clear();

  auto op = SceneManager::UnloadSceneAsync(garage);
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone());
  // Asking for the unload changes nothing yet: the scene stays loaded until the next frame.
  EXPECT_TRUE(garage.isLoaded());
  EXPECT_EQ(SceneManager::UnloadSceneAsync("Garage"), nullptr);  // already on its way out
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(garage.isLoaded());
  EXPECT_FALSE(garage.IsValid());
  EXPECT_EQ(garage.name(), "Garage");
  EXPECT_EQ(calls, (std::vector<std::string>{"GarageRoot destroy", "unloaded Garage"}));
  // A handle to an unloaded scene is treated as a wrong argument and throws, unlike the refused
  // loads and unloads, which return null or false.
  EXPECT_THROW(SceneManager::SetActiveScene(garage), std::invalid_argument);
}

TEST_F(SceneManagerTest, RefusalsGiveNoOperationAndLogWhy) {
  LoadMain();
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive), nullptr);
  SceneManager::LoadScene(42);
  EXPECT_EQ(SceneManager::UnloadSceneAsync("Main"), nullptr);  // the last loaded scene
  EXPECT_FALSE(SceneManager::UnloadScene(0));
  EXPECT_EQ(SceneManager::UnloadSceneAsync("Garage"), nullptr);  // not loaded
  engine::DontDestroyOnLoad(engine::GameObject::Create("keeper"));
  EXPECT_FALSE(SceneManager::UnloadScene(SceneHandle(runtime->persistentScene())));
  const auto errors = log->messages(engine::LogType::Error);
  // Six requests are refused above but five entries are expected, so not every refusal logs at
  // Error level. The first two are checked by position and depend on the order of the calls.
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_NE(errors[0].find("'Nowhere' couldn't be loaded"), std::string::npos);
  EXPECT_NE(errors[1].find("build index 42"), std::string::npos);
  // Gives a wrongly queued load or unload time to take effect before the scenes are counted.
  Step(5);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, ASceneMayUnloadItselfFromItsOwnComponent) {
  LoadMain();
  SceneManager::LoadScene("Garage", LoadSceneMode::Additive);
  Step();
  engine::GameObject::Find("GarageRoot")->GetComponent<Probe>()->unloadOwnSceneOnUpdate = true;
  calls.clear();
  Step();
  // The destroy and unloaded entries come before the return entry, which shows that the unload is
  // immediate and not put off to the next frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"GarageRoot destroy", "unloaded Garage", "unload returned to GarageRoot"}));
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

}  // namespace
