/*
 * Makes operations that are finished from the start.
 */
#include "engine/scene/AsyncOperation.hpp"

namespace engine {

std::shared_ptr<AsyncOperation> AsyncOperation::Done() {
  // The constructor is private, so std::make_shared can't call it.
  std::shared_ptr<AsyncOperation> op(new AsyncOperation());
  op->Finish();
  return op;
}

}  // namespace engine
