#pragma once
// A jump ramp of the world: the take-off contact calls Record, the jump is measured and, at the
// level's target or beyond, the reward popup offers the reward. One jump is recorded at a time and
// pays once; the zone hides for `delayAccept` seconds after every try.
#include "engine/core/Ref.hpp"
#include "gameplay/SimpleQuestZone.hpp"

namespace engine::ui {
class TextLabel;
}

class JumpX : public SimpleQuestZone {
 public:
  static constexpr const char* kToastID = "JumpX";

  engine::Ref<engine::ui::TextLabel> distanceText;  // the target, e.g. 35M
  bool isJumping = false;                           // a recording runs

  void GetCurrentQuest() override;
  // Starts the jump test for that car; nothing while one runs.
  void Record(PlayerControllerBase* driver);

  void OnDisable() override;

 private:
  engine::Routine Recording(engine::Ref<PlayerControllerBase> car);
  float distance_ = 0.0f;
};
