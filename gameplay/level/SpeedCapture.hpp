#pragma once
// A speed camera of the world: its contact calls Capture with the passing car. Below a fifth of the
// level's target nothing happens; below the target a toast shows the speed against it and the
// camera stays open; at the target or above the camera turns to the car, the screen flashes, the
// reward popup offers the reward and the camera hides for `delayAccept` seconds.
#include <string>

#include "engine/core/Ref.hpp"
#include "gameplay/SimpleQuestZone.hpp"

namespace engine {
class ParentConstraint;
}
namespace engine::ui {
class TextLabel;
}

class SpeedCapture : public SimpleQuestZone {
 public:
  engine::Ref<engine::ui::TextLabel> speedText;  // the target, e.g. 100 KMH
  engine::Ref<engine::ParentConstraint> cameraConstraint;
  std::string toastID = "Speedcapture";

  SpeedCapture() { questType = GameMode::SpeedCapture; }

  // The car's displayed speed, km/h.
  static float DisplayedSpeed(const PlayerControllerBase& driver);

  void GetCurrentQuest() override;
  void Capture(PlayerControllerBase* driver);

  void Start() override;
};
