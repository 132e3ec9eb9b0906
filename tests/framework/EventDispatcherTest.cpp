// The event dispatcher: band order, removal, empty entries, the lazy instance and the shortcuts.
#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "framework/EventDispatcher.hpp"
#include "framework/EventDispatcherExtension.hpp"
#include "framework/MessageBooster.hpp"
#include "tests/framework/FrameworkFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;

constexpr int kId = static_cast<int>(BoostEventID::OnBoostStart);

class EventDispatcherTest : public FrameworkTest {
 protected:
  // Filled by the handlers that Record makes, in the order they are called, so comparing it checks
  // both who ran and when.
  std::vector<std::string> calls;

  // A listener that records its name and the integer payload.
  EventDispatcher::Handler Record(const std::string& name) {
    // The name is captured by copy because the argument is often a temporary. The pointer form of
    // any_cast gives null for an empty payload or another type, which is recorded as "none"
    // instead of throwing.
    return [this, name](const std::any& param) {
      const int* value = std::any_cast<int>(&param);
      calls.push_back(name + ":" + (value ? std::to_string(*value) : "none"));
    };
  }
};

// A component listening through the shortcuts.
class BoosterListener : public engine::MonoBehaviour {
 public:
  std::vector<MessageBooster> received;
  void OnBooster(const std::any& param) {
    // A payload of any other type is ignored without an exception.
    if (const auto* m = std::any_cast<MessageBooster>(&param)) received.push_back(*m);
  }
};

TEST_F(EventDispatcherTest, BandsRunEarlyThenNormalThenLateInSubscriptionOrder) {
  EventDispatcher* d = EventDispatcher::instance();
  // Only the addresses of these variables matter, as the identity of each listener; their values
  // are never read.
  int late1, normal1, early1, early2, normal2;
  d->RegisterListener(kId, &late1, Record("late1"), DispatcherType::Late);
  d->RegisterListener(kId, &normal1, Record("normal1"));
  d->RegisterListener(kId, &early1, Record("early1"), DispatcherType::Early);
  d->RegisterListener(kId, &early2, Record("early2"), DispatcherType::Early);
  d->RegisterListener(kId, &normal2, Record("normal2"), DispatcherType::Normal);
  // The same owner under a neighbouring id, which must stay silent when kId is posted.
  d->RegisterListener(kId + 1, &normal2, Record("other"));

  d->PostEvent(kId, 7);
  EXPECT_EQ(calls, (std::vector<std::string>{"early1:7", "early2:7", "normal1:7", "normal2:7", "late1:7"}));
}

TEST_F(EventDispatcherTest, RemoveListenerTakesItOutOfEveryBandAndEmptiedEntriesGo) {
  EventDispatcher* d = EventDispatcher::instance();
  int token, keep;
  d->RegisterListener(kId, &token, Record("a"), DispatcherType::Early);
  d->RegisterListener(kId, &token, Record("b"), DispatcherType::Late);
  d->RegisterListener(kId, &keep, Record("keep"), DispatcherType::Late);
  // One call removes the owner from both bands it joined, while another owner's entry under the
  // same id stays.
  d->RemoveListener(kId, &token);
  d->PostEvent(kId);
  EXPECT_EQ(calls, std::vector<std::string>{"keep:none"});
  EXPECT_EQ(d->EntryCount(DispatcherType::Early), 0) << "posting deleted the emptied entry";
  // The late entry survives the post because it still holds a listener.
  EXPECT_EQ(d->EntryCount(DispatcherType::Late), 1);
}

TEST_F(EventDispatcherTest, PostingWithoutListenersOrToAnUnknownBandDoesNothing) {
  EventDispatcher* d = EventDispatcher::instance();
  int token;
  // 3 is none of the three bands. The registration is dropped instead of falling back to the
  // normal band, as the zero counts below show.
  d->RegisterListener(kId, &token, Record("x"), static_cast<DispatcherType>(3));
  d->PostEvent(kId, 1);
  d->PostEvent(999, 1);
  EXPECT_TRUE(calls.empty());
  for (auto band : {DispatcherType::Early, DispatcherType::Normal, DispatcherType::Late})
    EXPECT_EQ(d->EntryCount(band), 0);

  d->RegisterListener(kId, &token, Record("y"));
  d->ClearAllListener();
  d->PostEvent(kId, 1);
  EXPECT_TRUE(calls.empty());
}

// The early handler clears the bands while the post is still walking through them, its own entry
// included. The post has to survive that, and the late listener, already removed, must not run.
TEST_F(EventDispatcherTest, ListenerMayClearTheBandsWhilePosted) {
  EventDispatcher* d = EventDispatcher::instance();
  int a, b;
  d->RegisterListener(kId, &a, [&](const std::any&) {
    calls.push_back("clear");
    d->ClearAllListener();
  }, DispatcherType::Early);
  d->RegisterListener(kId, &b, Record("late"), DispatcherType::Late);
  d->PostEvent(kId);
  EXPECT_EQ(calls, std::vector<std::string>{"clear"});
}

TEST_F(EventDispatcherTest, OneLazyInstanceKeptAcrossScenes) {
  EventDispatcher* d = EventDispatcher::instance();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->gameObject()->name(), "EventDispatcher");
  EXPECT_TRUE(runtime->IsPersistentScene(d->gameObject()->scene()));
  EXPECT_EQ(EventDispatcher::instance(), d);

  // A Ref turns false once its object is destroyed, whereas a raw pointer would dangle and could
  // not be tested.
  const engine::Ref<GameObject> second = GameObject::Create("Second");
  second->AddComponent<EventDispatcher>();
  // The duplicate removes itself only when the runtime steps, not inside AddComponent.
  Step();
  EXPECT_FALSE(second) << "a second copy destroys its object";
  EXPECT_EQ(EventDispatcher::instance(), d);
}

TEST_F(EventDispatcherTest, AfterItWasDestroyedAtQuitAccessGivesNoneWithAWarning) {
  GameObject* go = EventDispatcher::instance()->gameObject();
  // Quitting comes before the destruction, so that the next access finds the instance gone during
  // a quit and returns null instead of creating a new one.
  runtime->Quit();
  engine::DestroyImmediate(go);
  // Cleared so that the warning found below can only come from the access that follows.
  log->Clear();
  EXPECT_EQ(EventDispatcher::instance(), nullptr);
  EXPECT_TRUE(log->Contains("[Singleton] Singleton was already destroyed by quiting game. Returning null"));
  // The shortcuts then do nothing.
  EventDispatcherExtension::PostEvent(nullptr, kId);
}

TEST_F(EventDispatcherTest, ShortcutsCarryTheBoosterMessageAndDropDestroyedListeners) {
  auto* listener = GameObject::Create("Booster")->AddComponent<BoosterListener>();
  EventDispatcherExtension::RegisterListener(listener, kId, &BoosterListener::OnBooster);
  const engine::Component* sender = listener;

  // PostEvent hands the message over inside a std::any, which holds a copy, so the listener checks
  // its own received object.
  MessageBooster message{BoostEventID::OnBoostStart, 0.5f, 10.0f, 5.0f, listener->transform()};
  EventDispatcherExtension::PostEvent(sender, kId, message);
  ASSERT_EQ(listener->received.size(), 1u);
  EXPECT_EQ(listener->received[0].eventID, BoostEventID::OnBoostStart);
  EXPECT_FLOAT_EQ(listener->received[0].process, 0.5f);
  EXPECT_EQ(listener->received[0].target.get(), listener->transform());

  // Removal names the same listener, id and method as the registration did; the count staying at 1
  // after the second post shows that it took effect.
  EventDispatcherExtension::RemoveListener(listener, kId, &BoosterListener::OnBooster);
  EventDispatcherExtension::PostEvent(sender, kId, message);
  EXPECT_EQ(listener->received.size(), 1u);

  // A listener that forgets to unsubscribe is skipped once destroyed.
  int after = 0;
  // The lambda is tied to the listener it is registered with, so that object's life decides
  // whether it is still called.
  EventDispatcherExtension::RegisterListener(listener, kId, [&](const std::any&) { ++after; });
  engine::DestroyImmediate(listener->gameObject());
  EventDispatcherExtension::PostEvent(sender, kId);
  EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace tarmac::test
