#pragma once
// A progress bar with a name, a description and three counting numbers: the progress, the progress
// needed and the level. The bar stretches by its X scale (0 to 1) in as many seconds as it is full,
// on real time; the numbers count only when they change.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class RectTransform;
class TextLabel;
}  // namespace engine::ui

class UIProcess : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  // Designer references; the labels may be missing.
  engine::Ref<engine::ui::TextLabel> nameLabel;
  engine::Ref<engine::ui::TextLabel> desciptionLabel;
  engine::Ref<engine::ui::RectTransform> processTransform;  // the bar
  float curentProcess = 0.0f;
  engine::Ref<engine::ui::TextLabel> curentProcessLabel;
  float processComplete = 0.0f;
  engine::Ref<engine::ui::TextLabel> processCompleteLabel;
  std::int32_t currentLevel = 1;
  engine::Ref<engine::ui::TextLabel> currentLevelLabel;

  virtual void Init(const std::string& name, const std::string& descipton);
  // Ends the bar's running fill first (its `onComplete` runs), then fills the bar to
  // process / complete; `onComplete` runs when the fill ends.
  virtual void FillData(float process, float complete, std::int32_t level, Action onComplete);

  void Awake() override;
};
