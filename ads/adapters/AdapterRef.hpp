#pragma once
// A weak handle to a network adapter seen through its interface: it resolves while the adapter's
// component lives and reads as none once it is destroyed (as engine::Ref does for objects).
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"

template <class I>
class AdapterRef {
 public:
  AdapterRef() = default;
  AdapterRef(std::nullptr_t) {}
  template <class T>
    requires(std::is_base_of_v<engine::Object, T> && std::is_base_of_v<I, T>)
  AdapterRef(T* adapter) : life_(adapter), adapter_(adapter) {}

  I* get() const { return life_ ? adapter_ : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  engine::Ref<engine::Object> life_;
  I* adapter_ = nullptr;
};
