#pragma once
// A list of live components of one kind, kept by a per-runtime service so that its frame systems
// can drive them without walking the scene. Components add themselves when constructed; destroyed
// ones read as none through their handles and are dropped on the next walk.
#include <cstddef>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {

template <class T>
class LiveList {
 public:
  void Add(T* item) { items_.emplace_back(item); }

  // Calls `visit` for every live entry in the order they were added. Entries added during the walk
  // are visited too; a nested walk is allowed.
  template <class F>
  void ForEach(F&& visit) {
    ++depth_;
    bool sawDead = false;
    for (size_t i = 0; i < items_.size(); ++i) {
      T* item = items_[i].get();
      if (!item) {
        sawDead = true;
        continue;
      }
      visit(item);
    }
    if (--depth_ == 0 && sawDead) std::erase_if(items_, [](const Ref<T>& r) { return !r; });
  }

  // Live entries, in order.
  std::vector<T*> Items() const {
    std::vector<T*> out;
    for (const auto& r : items_)
      if (T* item = r.get()) out.push_back(item);
    return out;
  }

 private:
  std::vector<Ref<T>> items_;
  int depth_ = 0;
};

}  // namespace engine
