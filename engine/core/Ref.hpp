#pragma once
// A weak handle to an engine object: resolves to the object while it lives, and to none once it has
// been destroyed. Hold other objects across frames only through a Ref.
#include <memory>

#include "engine/core/Object.hpp"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) token_ = static_cast<const Object*>(target)->LifeToken();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> token_;
};

// True when the object is missing or destroyed.
template <class T>
bool IsNone(const Ref<T>& r) {
  return !r;
}

}  // namespace engine
