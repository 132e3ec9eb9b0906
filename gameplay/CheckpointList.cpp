/*
 * Prepares a list of gates for a lap and then keeps the gate last taken and the one after it
 * visible. SetHighLight must run first, since it binds the callback through which gates report
 * back.
 */
#include "gameplay/CheckpointList.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

void CheckpointList::SetHighLight(engine::GameObject* highlight) {
  lastCheckPoint = checkpoints.empty() ? nullptr : checkpoints.front().get();
  for (const engine::Ref<Checkpoint>& entry : checkpoints) {
    Checkpoint* checkpoint = entry.get();
    if (!checkpoint) continue;
    checkpoint->highLight = highlight;
    // The callback holds a plain pointer to this list, so the list must stay alive while its gates
    // can report.
    checkpoint->OnColect = [this](Checkpoint& taken) { OnColect(taken); };
    checkpoint->Init();
  }
  // Comes after the loop because Init hides each gate.
  if (checkpoints.size() >= 2)
    if (Checkpoint* first = checkpoints.front().get()) first->SetRenderActive(true);
}

void CheckpointList::OnColect(Checkpoint& checkpoint) {
  lastCheckPoint = &checkpoint;
  if (checkpoints.size() < 2) return;
  // The designer's index may disagree with the list (or point past its end): go by the list.
  auto found = std::find_if(checkpoints.begin(), checkpoints.end(),
                            [&checkpoint](const engine::Ref<Checkpoint>& entry) { return entry.get() == &checkpoint; });
  if (found == checkpoints.end()) {
    engine::Debug::LogWarning("CheckpointList: checkpoint " + checkpoint.name() + " is not in the list");
    return;
  }
  const std::size_t k = static_cast<std::size_t>(found - checkpoints.begin());
  // Of four gates, taking index 1 shows 1 and 2; taking index 3 shows only 3, with no wrap to the
  // first.
  for (std::size_t i = 0; i < checkpoints.size(); ++i)
    if (Checkpoint* each = checkpoints[i].get()) each->SetRenderActive(i == k || i == k + 1);
}
