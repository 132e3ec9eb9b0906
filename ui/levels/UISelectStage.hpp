#pragma once
// The stage panel of the older stage picker, inside PopupStage. It shows nothing of the stage yet:
// it only asks for one.
#include "engine/core/MonoBehaviour.hpp"

class Stage;

class UISelectStage : public engine::MonoBehaviour {
 public:
  // Refuses none (logged); otherwise changes nothing.
  void InitData(const Stage* stage);
};
