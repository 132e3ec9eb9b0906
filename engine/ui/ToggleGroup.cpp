/*
 * Tracks a group's member toggles and turns the others off when one goes on. The list holds Ref
 * handles that can go null, so registering and unregistering sweep out dead entries, and every
 * read goes through Members(), which skips them.
 */
#include "engine/ui/ToggleGroup.hpp"

#include <algorithm>

#include "engine/ui/Toggle.hpp"

namespace engine::ui {

void ToggleGroup::Register(Toggle* t) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (std::none_of(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return r.get() == t; }))
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(const Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_)
    if (Toggle* t = r.get()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Members())
    if (t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  // Members() returns a fresh vector, so a callback that registers or unregisters toggles does not
  // disturb this loop.
  for (Toggle* t : Members()) {
    if (t == on) continue;
    if (sendCallback)
      t->set_isOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  // The flag is raised only while the loop runs; a group that had false gets false back.
  const bool allowed = allowSwitchOff;
  allowSwitchOff = true;
  for (Toggle* t : Members()) {
    if (sendCallback)
      t->set_isOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = allowed;
}

}  // namespace engine::ui
