#pragma once
// Engine-internal: turns the contacts of a Bullet step into trigger and collision callbacks.
//
// After each step it reads every contact manifold and groups the touching points by collider pair
// (a pair of solid colliders touches when a point is closer than the contact offset or carried an
// impulse; a pair with a trigger when the shapes overlap). Comparing with the pairs of the previous
// step gives enter, stay and exit. Callbacks go out after the step, triggers first, then collisions,
// each in the order of the pairs (the colliders' registration order); an event reaches both sides even
// when a callback switches a collider off meanwhile. A collider that is switched off or destroyed
// leaves its pairs without an exit and takes no part in the step's later events.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/physics/Collision.hpp"

class btCollisionDispatcher;

namespace engine {

class Behaviour;
class Collider;
class GameObject;

class ContactReporter {
 public:
  ContactReporter();
  // Reads the manifolds of the step just taken.
  void Gather(btCollisionDispatcher& dispatcher);
  // Sends the callbacks of the last gathered step.
  void Dispatch();
  // Drops every pair of the collider, reporting nothing.
  void Forget(std::uint64_t serial);

 private:
  enum class EventKind { Enter, Stay, Exit };
  struct Touch {
    std::uint64_t lo, hi;  // collider serials, lo < hi
    Collider* a;           // the collider with serial lo
    Collider* b;
    bool trigger;
    int count;
    Vector3 impulse;  // on a, N·s
    std::array<ContactPoint, Collision::kMaxContacts> points;  // seen from a
  };
  struct Pair {
    std::uint64_t lo, hi;
    bool trigger;
    Ref<Collider> a, b;
  };
  struct Event {
    EventKind kind;
    bool trigger;
    Ref<Collider> a, b;
    int touch;  // index in touches_, -1 for an exit
  };

  Touch& TouchFor(Collider* c0, Collider* c1, size_t manifoldStart);
  void Deliver(const Event& event);
  void SendTo(Collider* self, Collider* other, const Event& event, bool flip);
  void CollectReceivers(GameObject* go);

  std::vector<Touch> touches_;
  std::vector<std::uint32_t> order_;
  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<Event> events_;
  std::vector<Ref<Behaviour>> receivers_;
  Collision scratch_;
};

}  // namespace engine
