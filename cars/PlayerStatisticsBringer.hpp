#pragma once
// Shows one statistic of the player's car on a label, with the designer's format: a number format,
// or with `isTimeValue` a composite format over the value's minutes, seconds and milliseconds.
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/TextBase.hpp"

class PlayerStatisticsBringer : public engine::MonoBehaviour {
 public:
  int valueId = 0;  // a PlayerStatisticsId
  engine::Ref<engine::ui::TextBase> textValue;
  std::string format;
  bool isTimeValue = false;

  void ShowValue(float value);

  void OnEnable() override;
  void OnDisable() override;
};
