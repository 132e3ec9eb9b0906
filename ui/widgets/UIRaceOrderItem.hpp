#pragma once
// One row of the race order list: a racer's place and name. The row follows its car's ORDER
// statistic and slides to its place, 85 units a row.
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"
#include "engine/tween/TweenRef.hpp"

class PlayerStatistics;
namespace engine::ui {
class RectTransform;
class TextBase;
}  // namespace engine::ui

class UIRaceOrderItem : public engine::MonoBehaviour {
 public:
  static constexpr float kRowHeight = 85.0f;
  static constexpr float kMoveSeconds = 0.5f;

  engine::Ref<engine::ui::TextBase> textOrder;
  engine::Ref<engine::ui::TextBase> textName;
  engine::Ref<engine::ui::RectTransform> rectTransform;  // defaults to the row's own
  engine::TweenRef tween;
  int currentOrder = 1;
  int lastOrder = 1;

  // The followed car's statistics, or none once that car is gone.
  PlayerStatistics* playerStatistic() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetStatistic(PlayerStatistics& statistics);
  void SetDefaultPosition(int order);
  void SetName(const std::string& name);
  void UpdateOrder(float v);
  void UpdatePosition(int last, int order, float duration);
  static engine::Vector2 CalculatePosition(int order, float height) {
    return {0.0f, -static_cast<float>(order) * height};
  }

 private:
  void Listen();
  void StopListening();

  PlayerStatistics* statistic_ = nullptr;
  std::weak_ptr<const void> statisticLife_;  // expires with the statistics, which may go before the row
  bool listening_ = false;
};
