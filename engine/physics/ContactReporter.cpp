/*
 * Turns the contact points left by a Bullet step into enter, stay and exit events and delivers
 * them to behaviours. Gather groups points into touches per collider pair, sorts and merges them,
 * then walks them against the previous step's pairs to fill the event list. Dispatch sends that
 * list afterwards, and its events index into touches_, so it has to run before the next Gather.
 * Pairs and events hold Refs because callbacks may destroy colliders; touches hold raw pointers.
 */
#include "engine/physics/ContactReporter.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/WorldNative.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

namespace {

// The collider a manifold point belongs to on one side: compound points carry the child index.
Collider* ColliderAt(const btCollisionObject* o, int index) {
  // An object of its own leads straight to its collider; a body's object needs the child index to
  // pick one from the compound. Null means no collider was found, and Gather skips the point.
  if (o->getUserIndex() == kColliderObjectTag) return static_cast<const ColliderNative*>(o->getUserPointer())->owner;
  if (o->getUserIndex() != kBodyObjectTag) return nullptr;
  const auto* b = static_cast<const BodyNative*>(o->getUserPointer());
  for (Collider* c : b->children)
    if (c->native().childIndex == index) return c;
  return nullptr;
}

// The velocity from before the step, as the solver has already changed the current one. A collider
// without a body counts as standing still.
Vector3 VelocityOf(const Collider* c) {
  const Rigidbody* body = c->native().body;
  return body ? body->native().preStepVelocity : Vector3::zero();
}

}  // namespace

const ContactPoint& Collision::GetContact(int index) const {
  if (index < 0 || index >= contactCount) throw std::out_of_range("Collision::GetContact index out of range");
  return contactPoints[static_cast<size_t>(index)];
}

// Reserving up front keeps ordinary steps from allocating as the lists grow.
ContactReporter::ContactReporter() {
  touches_.reserve(256);
  order_.reserve(256);
  previous_.reserve(256);
  current_.reserve(256);
  events_.reserve(256);
  receivers_.reserve(32);
}

// Finds or starts the touch of a pair within the current manifold, which can hold several pairs
// when compounds meet. Touches from earlier manifolds are not searched; Gather merges those after
// sorting. The reference holds only until the next touch is added.
ContactReporter::Touch& ContactReporter::TouchFor(Collider* c0, Collider* c1, size_t manifoldStart) {
  const std::uint64_t s0 = c0->native().serial, s1 = c1->native().serial;
  const std::uint64_t lo = std::min(s0, s1), hi = std::max(s0, s1);
  for (size_t i = touches_.size(); i-- > manifoldStart;)
    if (touches_[i].lo == lo && touches_[i].hi == hi) return touches_[i];
  Touch& t = touches_.emplace_back();
  t.lo = lo;
  t.hi = hi;
  // Side a is the lower serial whichever body Bullet lists first, so a pair keeps its orientation
  // from step to step.
  t.a = s0 < s1 ? c0 : c1;
  t.b = s0 < s1 ? c1 : c0;
  t.trigger = c0->isTrigger() || c1->isTrigger();
  t.count = 0;
  t.impulse = Vector3::zero();
  return t;
}

void ContactReporter::Gather(btCollisionDispatcher& dispatcher) {
  touches_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    const size_t start = touches_.size();
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      Collider* c0 = ColliderAt(o0, pt.m_index0);
      Collider* c1 = ColliderAt(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->isTrigger() || c1->isTrigger();
      // Triggers need real contact or overlap. Solid pairs also count within the contact offset,
      // or when an impulse was applied although the surfaces have since moved apart.
      const bool touching = trigger ? pt.getDistance() <= 0.0f
                                    : pt.getDistance() < kContactOffset || pt.getAppliedImpulse() > 0.0f;
      if (!touching) continue;
      Touch& t = TouchFor(c0, c1, start);
      // Bullet's normal points from body 1 to body 0, and the impulse pushes body 0 along it.
      const bool aIsBody0 = t.a == c0;
      const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (aIsBody0 ? 1.0f : -1.0f);
      const Vector3 impulse = normal * pt.getAppliedImpulse();
      // Added before the limit check, so the sum covers points beyond the eight that are stored.
      t.impulse += impulse;
      if (t.count < Collision::kMaxContacts) {
        ContactPoint& cp = t.points[static_cast<size_t>(t.count++)];
        cp.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * btScalar(0.5));
        cp.normal = normal;
        cp.impulse = impulse;
        cp.separation = pt.getDistance();
        cp.thisCollider = t.a;
        cp.otherCollider = t.b;
      }
    }
  }

  // Pairs in order; a pair seen in several manifolds is merged into its first touch.
  order_.resize(touches_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
  // Sorts indices to avoid moving the large Touch records. The final comparison by index keeps
  // touches of the same pair in the order they were gathered, so the earliest becomes the merge
  // target.
  std::sort(order_.begin(), order_.end(), [this](std::uint32_t x, std::uint32_t y) {
    const Touch& a = touches_[x];
    const Touch& b = touches_[y];
    return a.lo != b.lo ? a.lo < b.lo : (a.hi != b.hi ? a.hi < b.hi : x < y);
  });
  size_t kept = 0;
  for (size_t i = 0; i < order_.size(); ++i) {
    Touch& t = touches_[order_[i]];
    if (kept > 0) {
      Touch& first = touches_[order_[kept - 1]];
      if (first.lo == t.lo && first.hi == t.hi) {
        first.impulse += t.impulse;
        for (int k = 0; k < t.count && first.count < Collision::kMaxContacts; ++k)
          first.points[static_cast<size_t>(first.count++)] = t.points[static_cast<size_t>(k)];
        continue;
      }
    }
    // Compacts in place: `kept` does not pass i, so no unread entry is overwritten.
    order_[kept++] = order_[i];
  }
  order_.resize(kept);

  // Compare with the pairs of the previous step.
  events_.clear();
  current_.clear();
  size_t i = 0, j = 0;
  auto less = [](std::uint64_t alo, std::uint64_t ahi, std::uint64_t blo, std::uint64_t bhi) {
    return alo != blo ? alo < blo : ahi < bhi;
  };
  // Both lists are sorted by (lo, hi), so one pass pairs them up. Previous (1,2), (1,4) against
  // current (1,2), (3,5) gives stay for (1,2), exit for (1,4) and enter for (3,5).
  while (i < previous_.size() || j < order_.size()) {
    const Touch* now = j < order_.size() ? &touches_[order_[j]] : nullptr;
    const Pair* before = i < previous_.size() ? &previous_[i] : nullptr;
    if (now && (!before || less(now->lo, now->hi, before->lo, before->hi))) {
      events_.push_back({EventKind::Enter, now->trigger, Ref<Collider>(now->a), Ref<Collider>(now->b), static_cast<int>(order_[j])});
      current_.push_back({now->lo, now->hi, now->trigger, Ref<Collider>(now->a), Ref<Collider>(now->b)});
      ++j;
    } else if (now && before->lo == now->lo && before->hi == now->hi) {
      events_.push_back({EventKind::Stay, now->trigger, Ref<Collider>(now->a), Ref<Collider>(now->b), static_cast<int>(order_[j])});
      current_.push_back({now->lo, now->hi, now->trigger, Ref<Collider>(now->a), Ref<Collider>(now->b)});
      ++i;
      ++j;
    } else {
      // There is no touch for a pair that has parted, so the trigger flag comes from the previous
      // step and the index is -1.
      events_.push_back({EventKind::Exit, before->trigger, before->a, before->b, -1});
      ++i;
    }
  }
  // This step's pairs become the baseline for the next, and swapping keeps both buffers' capacity.
  previous_.swap(current_);
}

// Without its stored pairs the collider yields no exit, and touching again later counts as a new
// enter. Erasing keeps the sorted order that Gather relies on.
void ContactReporter::Forget(std::uint64_t serial) {
  std::erase_if(previous_, [serial](const Pair& p) { return p.lo == serial || p.hi == serial; });
}

void ContactReporter::Dispatch() {
  for (const bool triggers : {true, false})
    for (size_t i = 0; i < events_.size(); ++i)
      if (events_[i].trigger == triggers) Deliver(events_[i]);
  events_.clear();
}

void ContactReporter::Deliver(const Event& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  // A collider switched off by an earlier event's callback gets nothing more, and neither does its partner.
  if (!a || !b || !a->native().simulated() || !b->native().simulated()) return;
  SendTo(a, b, e, false);
  // Checks only that both still exist, not that they are simulated, so the second side hears of
  // the event even if the first side's callback switched a collider off.
  if (e.a && e.b) SendTo(b, a, e, true);
}

// Receivers are gathered before any callback runs, since a callback may add or remove components
// and upset a direct walk over the list.
void ContactReporter::CollectReceivers(GameObject* go) {
  for (const auto& component : go->components())
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) receivers_.emplace_back(behaviour);
}

void ContactReporter::SendTo(Collider* self, Collider* other, const Event& e, bool flip) {
  receivers_.clear();
  GameObject* go = self->gameObject();
  CollectReceivers(go);
  Rigidbody* body = self->native().body;
  // The body's object hears about its child colliders too. The comparison prevents double calls
  // when the collider sits on that object; parents in between are not notified.
  if (body && body->gameObject() != go) CollectReceivers(body->gameObject());

  if (!e.trigger) {
    Collision& c = scratch_;
    c.collider = other;
    c.rigidbody = other->native().body;
    c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
    c.transform = c.gameObject->transform();
    c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    c.impulse = Vector3::zero();
    c.contactCount = 0;
    // An exit keeps the zero impulse and no contacts, but still carries the relative velocity.
    if (e.touch >= 0) {
      const Touch& t = touches_[static_cast<size_t>(e.touch)];
      // Touches are stored as seen from a, so for b the vectors are reversed: an impulse of (0, 5,
      // 0) on a reads (0, -5, 0) on b. Point and separation are the same from both sides.
      const float sign = flip ? -1.0f : 1.0f;
      c.impulse = t.impulse * sign;
      c.contactCount = t.count;
      for (int k = 0; k < t.count; ++k) {
        ContactPoint cp = t.points[static_cast<size_t>(k)];
        cp.normal = cp.normal * sign;
        cp.impulse = cp.impulse * sign;
        cp.thisCollider = self;
        cp.otherCollider = other;
        c.contactPoints[static_cast<size_t>(k)] = cp;
      }
    }
  }

  using TriggerCallback = void (Behaviour::*)(Collider*);
  using CollisionCallback = void (Behaviour::*)(const Collision&);
  // Indexed by EventKind, so both tables must keep the order Enter, Stay, Exit.
  static constexpr TriggerCallback kTrigger[] = {&Behaviour::OnTriggerEnter, &Behaviour::OnTriggerStay,
                                                 &Behaviour::OnTriggerExit};
  static constexpr CollisionCallback kCollision[] = {&Behaviour::OnCollisionEnter, &Behaviour::OnCollisionStay,
                                                     &Behaviour::OnCollisionExit};
  // The guarded call captures one pointer, which keeps it off the heap.
  struct Call {
    Behaviour* receiver;
    Collider* other;
    TriggerCallback trigger;
    CollisionCallback collision;
    const Collision* collisionData;
  } call{nullptr, other, e.trigger ? kTrigger[static_cast<int>(e.kind)] : nullptr,
         e.trigger ? nullptr : kCollision[static_cast<int>(e.kind)], &scratch_};
  for (const Ref<Behaviour>& ref : receivers_) {
    call.receiver = ref.get();
    // Checked just before each call, because an earlier receiver may have destroyed or disabled
    // this one.
    if (!call.receiver || !call.receiver->isActiveAndEnabled()) continue;
    Runtime::Guard([&call] {
      if (call.trigger)
        (call.receiver->*call.trigger)(call.other);
      else
        (call.receiver->*call.collision)(*call.collisionData);
    });
    if (!e.a || !e.b) return;  // a callback destroyed one of the colliders
  }
}

}  // namespace engine
