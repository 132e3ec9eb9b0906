/*
 * Adds each constraint to the render world's list on construction and edits its ordered source
 * list, with every indexed access bounds-checked first.
 */
#include "engine/render/Constraint.hpp"

#include <stdexcept>
#include <string>

#include "engine/render/RenderWorld.hpp"

namespace engine {

Constraint::Constraint() { RenderWorld::Get().constraints.Add(this); }

// The check runs before the list is touched, so a bad index throws and changes nothing. With 2
// sources, only 0 and 1 pass.
void Constraint::Check(int index) const {
  if (index < 0 || index >= sourceCount())
    throw std::out_of_range("constraint source index " + std::to_string(index) + " out of range (" +
                            std::to_string(sourceCount()) + " sources)");
}

ConstraintSource Constraint::GetSource(int index) const {
  Check(index);
  return sources_[static_cast<size_t>(index)];
}

void Constraint::SetSource(int index, ConstraintSource source) {
  Check(index);
  sources_[static_cast<size_t>(index)] = std::move(source);
}

int Constraint::AddSource(ConstraintSource source) {
  sources_.push_back(std::move(source));
  return sourceCount() - 1;
}

// Later sources move down one: removing index 0 turns source 1 into source 0.
void Constraint::RemoveSource(int index) {
  Check(index);
  sources_.erase(sources_.begin() + index);
}

}  // namespace engine
