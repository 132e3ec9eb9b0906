/*
 * Keeps the pip's state in its check mark's active flag; without a mark it reads as off and
 * ignores changes.
 */
#include "ui/garage/UpgradeStep.hpp"

#include "engine/core/GameObject.hpp"

bool UpgradeStep::isOn() const {
  const engine::GameObject* mark = checkmark.get();
  return mark && mark->activeSelf();
}

void UpgradeStep::set_isOn(bool on) {
  if (engine::GameObject* mark = checkmark.get()) mark->SetActive(on);
}
