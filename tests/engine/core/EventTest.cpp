// Static multicast events and designer event slots.
#include <map>
#include <ostream>
#include <stdexcept>

#include "engine/core/Event.hpp"
#include "engine/core/EventSlot.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using Seen = std::vector<std::string>;

// A component subscriber: names its calls "<id>.F(<value>)" or "<id>.G(<value>)".
class Listener : public engine::MonoBehaviour {
 public:
  Listener(Seen* seen, std::string id) : seen_(seen), id_(std::move(id)) {}
  void F(int v) { seen_->push_back(id_ + ".F(" + std::to_string(v) + ")"); }
  void G(int v) { seen_->push_back(id_ + ".G(" + std::to_string(v) + ")"); }

 private:
  // Borrowed from the test, which reads the calls from this list after the raise.
  Seen* seen_;
  std::string id_;
};

class EventTest : public EngineTest {
 protected:
  Listener* Make(const std::string& id) {
    return engine::GameObject::Create(id)->AddComponent<Listener>(&seen, id);
  }
  // A plain handler under an explicit token.
  void AddNamed(const std::string& name) {
    event.Add(Token(name), [this, name](int v) { seen.push_back(name + "(" + std::to_string(v) + ")"); });
  }
  // The address of the map entry is the identity. Map nodes do not move when others are inserted,
  // so a name keeps its token for the whole test; the int stored there is not read.
  const void* Token(const std::string& name) { return &tokens[name]; }

  engine::Event<int> event;
  Seen seen;
  std::map<std::string, int> tokens;
};

// During raise 1, b removes c and adds d, yet c is still called and d is not. Raise 2 sees the
// changed list: a, b, d.
TEST_F(EventTest, SubscribeAndUnsubscribeInsideHandlerActOnTheNextRaise) {
  AddNamed("a");
  event.Add(Token("b"), [this](int v) {
    seen.push_back("b(" + std::to_string(v) + ")");
    // Without this guard the second raise would add another d.
    if (v == 1) {
      event.Remove(Token("c"));
      AddNamed("d");
    }
  });
  AddNamed("c");
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_EQ(seen, (Seen{"a(1)", "b(1)", "c(1)", "a(2)", "b(2)", "d(2)"}));
}

// The inner raise of 2 runs to its end before the outer raise of 1 goes on, so second sees 2 first
// and then 1. The check on the value keeps the handler from raising without end.
TEST_F(EventTest, NestedRaiseRunsFirstAndOuterRaiseKeepsItsValues) {
  event.Add(Token("first"), [this](int v) {
    seen.push_back("first(" + std::to_string(v) + ")");
    if (v == 1) event.Invoke(2);
  });
  AddNamed("second");
  event.Invoke(1);
  EXPECT_EQ(seen, (Seen{"first(1)", "first(2)", "second(2)", "second(1)"}));
}

// The entries are F, G, F. Removing F once leaves F, G, which the order of the first raise proves;
// taking the first match would have left G, F.
TEST_F(EventTest, RemoveTakesTheLastMatchingEntry) {
  Listener* l = Make("L");
  event.Add(l, &Listener::F);
  event.Add(l, &Listener::G);
  event.Add(l, &Listener::F);
  event.Remove(l, &Listener::F);
  event.Invoke(1);
  event.Remove(l, &Listener::F);
  event.Invoke(2);
  EXPECT_EQ(seen, (Seen{"L.F(1)", "L.G(1)", "L.G(2)"}));
  // Removing an absent handler does nothing, and the one entry counted is G.
  event.Remove(l, &Listener::F);  // nothing left to remove
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, DeadOwnerIsSkippedAndDropped) {
  Listener* gone = Make("Gone");
  Listener* kept = Make("Kept");
  event.Add(gone, &Listener::F);
  // This handler never touches the listener, but naming it as owner ties the entry to its life, so
  // it goes silent as well.
  event.Add(Token("plain"), [this](int v) { seen.push_back("bound(" + std::to_string(v) + ")"); }, gone);
  event.Add(kept, &Listener::F);
  engine::DestroyImmediate(gone->gameObject());
  event.Invoke(1);
  EXPECT_EQ(seen, Seen{"Kept.F(1)"});
  // Of three entries only the live owner's remains: dead ones are removed from the list, not
  // merely passed over.
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, OwnerDestroyedDuringRaiseIsNotCalled) {
  Listener* victim = Make("Victim");
  // Added first so that it runs before the victim's handler. The owner must therefore be checked
  // right before its call; a check at the start of the raise would still find it alive.
  event.Add(Token("killer"), [victim](int) { engine::DestroyImmediate(victim->gameObject()); });
  event.Add(victim, &Listener::F);
  event.Invoke(1);
  EXPECT_TRUE(seen.empty());
}

// The exception leaves Invoke unchanged in type, and c, which comes after the thrower, is not
// called.
TEST_F(EventTest, ExceptionEndsTheRaiseAndReachesTheRaiser) {
  AddNamed("a");
  event.Add(Token("thrower"), [](int) { throw std::runtime_error("handler failed"); });
  AddNamed("c");
  EXPECT_THROW(event.Invoke(1), std::runtime_error);
  EXPECT_EQ(seen, Seen{"a(1)"});
}

class EventSlotTest : public EngineTest {};

// The second Invoke leaves out the destroyed target while the other two keep their order. The
// lambda has no owner and runs both times.
TEST_F(EventSlotTest, CallsBindingsInOrderAndSkipsDestroyedTargets) {
  Seen seen;
  Listener* gone = engine::GameObject::Create("Gone")->AddComponent<Listener>(&seen, "Gone");
  Listener* kept = engine::GameObject::Create("Kept")->AddComponent<Listener>(&seen, "Kept");
  engine::EventSlot<int> slot;
  slot.Bind(gone, &Listener::F);
  slot.Bind([&seen](int v) { seen.push_back("fn(" + std::to_string(v) + ")"); });
  slot.Bind(kept, &Listener::G);
  slot.Invoke(3);
  engine::DestroyImmediate(gone->gameObject());
  slot.Invoke(4);
  EXPECT_EQ(seen, (Seen{"Gone.F(3)", "fn(3)", "Kept.G(3)", "fn(4)", "Kept.G(4)"}));
}

// However the listener is bound, it is never called once its owner is gone, whether the owner died
// before the raise or during it; a plain function without an owner runs on.
struct SlotOwnerCase {
  const char* name;
  bool plainFunction;
  bool destroyDuringInvoke;
};
// The test framework finds this overload by the type's namespace and prints the case name in
// failure messages, not the raw bytes of the struct.
void PrintTo(const SlotOwnerCase& c, std::ostream* os) { *os << c.name; }

class EventSlotOwners : public EventSlotTest, public ::testing::WithParamInterface<SlotOwnerCase> {};

TEST_P(EventSlotOwners, AListenerIsNeverCalledAfterItsOwnerIsDestroyed) {
  const SlotOwnerCase& c = GetParam();
  Seen seen;
  Listener* owner = engine::GameObject::Create("Owner")->AddComponent<Listener>(&seen, "Owner");
  engine::EventSlot<int> slot;
  // Bound ahead of the owner's listener, so the owner dies after the raise has begun but before
  // its turn.
  if (c.destroyDuringInvoke) slot.Bind([owner](int) { engine::DestroyImmediate(owner->gameObject()); });
  if (c.plainFunction)
    slot.Bind([owner](int v) { owner->G(v); }, owner);
  else
    slot.Bind(owner, &Listener::F);
  // Bound last, so its call shows that skipping the dead listener does not end the raise.
  slot.Bind([&seen](int v) { seen.push_back("free(" + std::to_string(v) + ")"); });
  if (!c.destroyDuringInvoke) engine::DestroyImmediate(owner->gameObject());
  slot.Invoke(1);
  EXPECT_EQ(seen, Seen{"free(1)"});
}

// The two flags are crossed in full: member or plain function, owner dead before the raise or
// killed by it.
INSTANTIATE_TEST_SUITE_P(Bindings, EventSlotOwners,
                         ::testing::Values(SlotOwnerCase{"MemberDeadBefore", false, false},
                                           SlotOwnerCase{"MemberDiesDuring", false, true},
                                           SlotOwnerCase{"FunctionWithOwnerDeadBefore", true, false},
                                           SlotOwnerCase{"FunctionWithOwnerDiesDuring", true, true}),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace tarmac::test
