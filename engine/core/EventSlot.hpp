#pragma once
// A designer event slot: an ordered list of operations that content builders bind, e.g.
//   checkpoint.onContact.Bind(&cp, &Checkpoint::CollectCheckpoint);
// Operations bound to an engine object are skipped once it is destroyed: a member function of a
// component, or any callable given that component as its owner, e.g.
//   button->onClick.Bind([this] { OpenShop(); }, this);
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

template <class... Args>
class EventSlot {
 public:
  template <class C, class... FnArgs>
  void Bind(C* target, void (C::*fn)(FnArgs...)) {
    static_assert(sizeof...(FnArgs) == sizeof...(Args) || sizeof...(FnArgs) == 0,
                  "bind an operation taking the slot's arguments or none");
    std::weak_ptr<const void> life;
    if constexpr (std::is_base_of_v<Object, C>) life = static_cast<const Object*>(target)->LifeToken();
    if constexpr (sizeof...(FnArgs) == 0)
      bindings_.push_back({life, std::is_base_of_v<Object, C>, [target, fn](Args...) { (target->*fn)(); }});
    else
      bindings_.push_back({life, std::is_base_of_v<Object, C>, [target, fn](Args... a) { (target->*fn)(a...); }});
  }
  // Any callable; with an `owner` it is skipped once the owner is destroyed, as events do.
  void Bind(std::function<void(Args...)> fn, const Object* owner = nullptr) {
    bindings_.push_back({owner ? owner->LifeToken() : std::weak_ptr<const void>(), owner != nullptr, std::move(fn)});
  }

  void Invoke(Args... args) const {
    const auto snapshot = bindings_;
    for (const auto& b : snapshot)
      if (!b.bound || !b.life.expired()) b.call(args...);
  }
  void RemoveAllListeners() { bindings_.clear(); }
  size_t Count() const { return bindings_.size(); }

 private:
  struct Binding {
    std::weak_ptr<const void> life;
    bool bound;
    std::function<void(Args...)> call;
  };
  std::vector<Binding> bindings_;
};

}  // namespace engine
