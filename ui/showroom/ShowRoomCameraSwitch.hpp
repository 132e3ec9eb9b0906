#pragma once
// Carried by a garage panel: sends the showroom camera to the view `stateName` when the panel opens
// (or, with `triggerAtDisable`, when it closes) and tells `extentEvent` which of the two happened.
#include <string>

#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"

class ShowRoomCameraSwitch : public engine::MonoBehaviour {
 public:
  std::string stateName;
  bool triggerAtDisable = false;
  engine::EventSlot<bool> extentEvent;

  void OnEnable() override;
  void OnDisable() override;
};
