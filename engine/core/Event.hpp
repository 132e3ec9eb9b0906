#pragma once
// A static multicast event with the semantics of the game's delegates:
// - handlers run in subscription order over a snapshot taken at the raise, so a handler may
//   subscribe, unsubscribe or raise again (nested) without disturbing the raise in progress;
// - the same handler may be subscribed twice, and Remove takes out the last matching entry;
// - an exception from a handler ends the raise and reaches the raiser.
// A handler bound to an engine object (a component) is skipped and dropped once that object is
// destroyed, so a component that forgets to unsubscribe is never called after its death.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // A member function of `owner`; identity is (owner, function).
  template <class C>
  void Add(C* owner, void (C::*fn)(Args...)) {
    Entry e{Key::Of(owner, fn), Life(owner), [owner, fn](Args... a) { (owner->*fn)(a...); },
            std::is_base_of_v<Object, C>};
    Modify([&](auto& v) { v.push_back(std::move(e)); });
  }
  template <class C>
  void Remove(C* owner, void (C::*fn)(Args...)) {
    RemoveKey(Key::Of(owner, fn));
  }

  // Any callable, identified by an explicit token (often the subscriber's address). An engine
  // object as `owner` adds the liveness rule.
  void Add(const void* token, Handler h, const Object* owner = nullptr) {
    Entry e{Key::Of(token), owner ? owner->LifeToken() : std::weak_ptr<const void>(), std::move(h), owner != nullptr};
    Modify([&](auto& v) { v.push_back(std::move(e)); });
  }
  void Remove(const void* token) { RemoveKey(Key::Of(token)); }

  void Invoke(Args... args) {
    std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
    if (!snapshot) return;
    bool sawDead = false;
    for (const Entry& e : *snapshot) {
      if (e.bound && e.life.expired()) {
        sawDead = true;
        continue;
      }
      e.handler(args...);
    }
    if (sawDead) Modify([](auto& v) { std::erase_if(v, [](const Entry& e) { return e.bound && e.life.expired(); }); });
  }
  void operator()(Args... args) { Invoke(args...); }

  void Clear() { entries_.reset(); }
  size_t Count() const { return entries_ ? entries_->size() : 0; }
  bool Empty() const { return Count() == 0; }

 private:
  struct Key {
    const void* owner = nullptr;
    std::array<unsigned char, 16> fn{};
    friend bool operator==(const Key&, const Key&) = default;

    static Key Of(const void* token) { return Key{token, {}}; }
    template <class F>
    static Key Of(const void* owner, F f) {
      static_assert(sizeof(F) <= 16, "member function pointer too large for an event key");
      Key k{owner, {}};
      std::memcpy(k.fn.data(), &f, sizeof(F));
      return k;
    }
  };
  struct Entry {
    Key key;
    std::weak_ptr<const void> life;
    Handler handler;
    bool bound = false;
  };

  template <class C>
  static std::weak_ptr<const void> Life(C* owner) {
    if constexpr (std::is_base_of_v<Object, C>)
      return static_cast<const Object*>(owner)->LifeToken();
    else
      return {};
  }

  template <class F>
  void Modify(F change) {
    auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_) : std::make_shared<std::vector<Entry>>();
    change(*next);
    entries_ = std::move(next);
  }

  void RemoveKey(const Key& key) {
    if (!entries_) return;
    for (size_t i = entries_->size(); i-- > 0;)
      if ((*entries_)[i].key == key) {
        Modify([i](auto& v) { v.erase(v.begin() + static_cast<std::ptrdiff_t>(i)); });
        return;
      }
  }

  // Copy-on-write: a raise holds the vector it started with; changes build a new one.
  std::shared_ptr<const std::vector<Entry>> entries_;
};

}  // namespace engine
