#pragma once
// Reusable lists for the walks that copy what they walk, because the callbacks they make may change
// the original. A pool keeps the spare lists; a lease takes one for the walk and gives it back
// emptied, with its capacity, when the walk ends. Nested walks each take their own, so once the walks
// have nested as deep and copied as much as they get, copying allocates nothing.
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ScratchPool {
 public:
  class Lease {
   public:
    explicit Lease(ScratchPool& pool) : pool_(pool) {
      if (pool_.spare_.empty()) return;
      list_ = std::move(pool_.spare_.back());
      pool_.spare_.pop_back();
    }
    ~Lease() {
      list_.clear();
      pool_.spare_.push_back(std::move(list_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    std::vector<T>& list() { return list_; }

   private:
    ScratchPool& pool_;
    std::vector<T> list_;
  };

 private:
  std::vector<std::vector<T>> spare_;
};

}  // namespace engine
