#pragma once
// One upgrade track as two bars (the maximum and the current value over `max`) with its name, the
// gain of a level and the values; it refills whenever that track (by id) is upgraded while it is
// enabled.
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class UpgradeItem;
namespace engine {
class Transform;
}
namespace engine::ui {
class TextLabel;
}

class UIUpgradeInfo : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::TextLabel> nameLabel;
  engine::Ref<engine::ui::TextLabel> changeLabel;
  engine::Ref<engine::ui::TextLabel> currentLabel;  // optional
  engine::Ref<engine::ui::TextLabel> maxLabel;      // optional
  std::string currentFormat = "#00.0";
  engine::Ref<engine::Transform> sliderUpdate;   // optional, bar of the maximum value
  engine::Ref<engine::Transform> sliderCurrent;  // optional, bar of the current value
  float max = 450.0f;                            // the value a full bar stands for
  UpgradeItem* data = nullptr;                   // a track of a catalogue vehicle, alive for the run

  void FillData(UpgradeItem* track);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpgradeChanged(UpgradeItem* track);
};
