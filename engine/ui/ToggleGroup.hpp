#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff). Toggles join while they
// are enabled on active objects.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Toggles that are members now.
  std::vector<Toggle*> Members() const;
  void SetAllTogglesOff(bool sendCallback = true);

  bool allowSwitchOff = false;

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(const Toggle* t);
  void NotifyToggleOn(Toggle* on, bool sendCallback);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
