#pragma once
// A speed label designers bind to a speed event: at least two digits, no decimals ("05", "124").
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/TextBase.hpp"

class SpeedMeter : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::TextBase> speedText;

  void SetTextSpeed(float speed);
};
