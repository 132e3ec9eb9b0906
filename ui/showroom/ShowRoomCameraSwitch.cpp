/*
 * Sends one camera trigger on either the opening or the closing of its object, since both hooks
 * test `triggerAtDisable` first.
 */
#include "ui/showroom/ShowRoomCameraSwitch.hpp"

#include "ui/showroom/ShowRoomCameraController.hpp"

void ShowRoomCameraSwitch::OnEnable() {
  if (triggerAtDisable) return;
  ShowRoomCameraController::SetTrigger(stateName);
  extentEvent.Invoke(true);
}

void ShowRoomCameraSwitch::OnDisable() {
  if (!triggerAtDisable) return;
  ShowRoomCameraController::SetTrigger(stateName);
  extentEvent.Invoke(false);
}
