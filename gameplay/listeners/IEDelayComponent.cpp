#include "gameplay/listeners/IEDelayComponent.hpp"

#include <cstddef>

engine::Routine IEDelayComponent::DoActions() {
  // By index: a slot may add tasks while the routine waits.
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    if (tasks[i].delay > 0.0f) co_await engine::WaitForSeconds{tasks[i].delay};
    if (i < tasks.size()) tasks[i].DoAction.Invoke();
  }
}
