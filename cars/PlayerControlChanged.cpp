/*
 * Logs the posted control word, then fires one slot per entry, in list order, and does nothing
 * more when the list is empty.
 */
#include "cars/PlayerControlChanged.hpp"

#include <string>

#include "engine/core/Log.hpp"

void PlayerControlChanged::ControlSettingChanged(int value) {
  engine::Debug::Log("ControlSettingChanged" + std::to_string(value));
  for (const Action& action : actions) {
    if (action.controlID == value)
      action.DoAction.Invoke();
    else
      action.ElseAction.Invoke();
  }
}
